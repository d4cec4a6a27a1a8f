// The page handed to a view in parts: the page around the diagrams and each diagram as a
// document of its own, which together are the page and nothing else.

#include "pipeline/worksheet.h"

#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        d.caption = std::string("Pozycja <") + caption + ">";
        worksheet.items.emplace_back(d);
    }
    worksheet.items.emplace_back(WorksheetText{"Zagraj & nazwij <każdy> dźwięk."});
    worksheet.items.emplace_back(PageBreak{});
    DiagramRequest blank;
    blank.frets = FretWindow{0, 4};
    worksheet.items.emplace_back(blank);
    const WorksheetPages laid = layOutWorksheet(worksheet);
    ASSERT_EQ(laid.pages.size(), 2U);
    std::vector<int> items;
    for (const WorksheetPage& page : laid.pages) {
        constexpr std::string_view end = "</svg>\n";
        const std::string_view head =
            std::string_view(page.svg).substr(0, page.svg.find("<title>"));
        ASSERT_TRUE(page.frame.starts_with(head) && page.frame.ends_with(end));
        EXPECT_EQ(occurrences(page.frame, "<g class=\"diagram\""), 0U);
        EXPECT_EQ(occurrences(page.frame, "<svg"), 1U);
        // The page is its frame with each part's groups where the frame ends, in order.
        std::string whole = page.frame.substr(0, page.frame.size() - end.size());
        for (const PagePart& part : page.parts) {
            ASSERT_TRUE(part.svg.starts_with(head) && part.svg.ends_with(end));
            EXPECT_EQ(occurrences(part.svg, "<svg"), 1U);
            EXPECT_LE(occurrences(part.svg, "<g class=\"diagram\""), 1U);
            const std::size_t group = part.svg.find("<g class=");
            whole += part.svg.substr(group, part.svg.size() - end.size() - group);
            EXPECT_GT(part.width, 0);
            EXPECT_GT(part.height, 0);
            items.push_back(part.item);
        }
        whole += end;
        EXPECT_EQ(whole, page.svg);
    }
    EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3, 5}));
    // What the user typed is text on the page, never markup.
    EXPECT_NE(laid.pages[0].svg.find("Pozycja &lt;Jońska&gt;"), std::string::npos);
    EXPECT_NE(laid.pages[0].svg.find("Zagraj &amp; nazwij &lt;każdy&gt; dźwięk."),
              std::string::npos);
}

} // namespace
} // namespace tonvera
