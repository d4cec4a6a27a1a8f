// The page handed to a view in parts: the page around the diagrams and each diagram as a
// document of its own, which together are the page and nothing else.

#include "pipeline/worksheet.h"

#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace tonvera {
namespace {

std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(WorksheetPage, ItsPartsPutTogetherAreThePage) {
    Worksheet worksheet;
    worksheet.title = "Skale & <tryby>";
    for (const char* caption : {"Jońska", "Dorycka", "Pentatoniczna moll"}) {
        DiagramRequest d;
        d.scale = ScaleInKey{*scaleItemByCaption(caption), SpelledNote{2, 0}};
        d.frets = FretWindow{5, 9};
        worksheet.diagrams.push_back(d);
    }
    DiagramRequest blank;
    blank.frets = FretWindow{0, 4};
    worksheet.diagrams.push_back(blank);
    const WorksheetPage page = worksheetDrawing(worksheet);
    ASSERT_FALSE(page.svg.empty());
    ASSERT_EQ(page.diagrams.size(), worksheet.diagrams.size());

    constexpr std::string_view end = "</svg>\n";
    const std::string_view head = std::string_view(page.svg).substr(0, page.svg.find("<title>"));
    ASSERT_TRUE(page.frame.starts_with(head) && page.frame.ends_with(end));
    EXPECT_EQ(occurrences(page.frame, "<g class=\"diagram\""), 0U);
    EXPECT_EQ(occurrences(page.frame, "<svg"), 1U);
    // The page is its frame with each diagram's group where the frame ends, in order.
    std::string whole = page.frame.substr(0, page.frame.size() - end.size());
    for (const PagePart& part : page.diagrams) {
        ASSERT_TRUE(part.svg.starts_with(head) && part.svg.ends_with(end));
        EXPECT_EQ(occurrences(part.svg, "<g class=\"diagram\""), 1U);
        EXPECT_EQ(occurrences(part.svg, "<svg"), 1U);
        const std::size_t group = part.svg.find("<g class=\"diagram\"");
        whole += part.svg.substr(group, part.svg.size() - end.size() - group);
        EXPECT_GT(part.width, 0);
        EXPECT_GT(part.height, 0);
    }
    whole += end;
    EXPECT_EQ(whole, page.svg);
}

} // namespace
} // namespace tonvera
