// arkusze_bench's child: starts exactly as `tonvera-arkusze FILE` does, through the program's own
// start (runArkusze) and linked as it is, and ends after the first frame that shows the file.

#include "first_frame.h"
#include "ui/arkusze/arkusze_start.h"
#include "ui/arkusze/arkusze_window.h"

int main(int argc, char** argv) {
    bench::phase("main");
    return tonvera::runArkusze(argc, argv, [](const char* step, tonvera::ArkuszeWindow* window) {
        bench::phase(step);
        if (window != nullptr) {
            // Watched only from here: a frame painted before the file was opened would show an
            // empty page.
            (new bench::FirstFrame(window))->setParent(window);
        }
    });
}
