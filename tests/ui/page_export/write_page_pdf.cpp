// Writes an SVG file as a PDF through writePdf, as a program would, so that a test can run it
// where librsvg or cairo cannot be opened: a process opens each library once.
//   write_page_pdf SVG_FILE PDF_FILE   exits 1 with the reason on standard error

#include "ui/page_export/page_pdf.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_page_pdf SVG_FILE PDF_FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream svg;
    svg << in.rdbuf();
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 2;
    }
    if (const auto reason = tonvera::writePdf(svg.str(), QString::fromLocal8Bit(argv[2]))) {
        std::cerr << reason->toStdString() << '\n';
        return 1;
    }
    return 0;
}
