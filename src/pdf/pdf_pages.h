#pragma once
// Pages drawn as SVG, made into one PDF whose text stays text: librsvg draws each page into a
// cairo PDF, as rsvg-convert does, so a reader can search and copy the text and a screen reader
// can read it. Both libraries are opened the first time a PDF is made, so a program that never
// makes one pays nothing for them at start-up.

#include "pdf_problem.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tonvera {

/// The PDF of `pages`, one PDF page for each, each exactly the size its SVG's width and height
/// give, its drawing vector and its text real text; or why it cannot be made.
[[nodiscard]] std::variant<std::string, PdfProblem>
pdfOfPages(std::span<const std::string_view> pages);

} // namespace tonvera
