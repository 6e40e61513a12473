// A look at a configuration's text before it is parsed: the XML parser spends time growing with the
// square of an element's attributes, so an element with far more attributes than any this program
// writes is found first, in one pass over the text, and the configuration is refused unparsed.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The most attributes an element of a configuration may have. The writer gives a RoverPoint 19 at most
// (a BasePoint 8, the Job element 2); the rest is room for additions.
constexpr size_t kMaxConfigAttributes = 32;

// An element with too many attributes: its line (from 1, as the parser counts them), its name (at most
// 40 bytes of it) and how many attributes it has.
struct CrowdedElement {
    int line = 0;
    std::string name;
    size_t attributes = 0;
};

// The first start tag of text with more than kMaxConfigAttributes attributes, nullopt when there is none.
// Linear in the text: comments, CDATA sections, declarations and end tags are passed over, and each
// quoted value of a start tag counts as one attribute (a quoted '>' does not end the tag). A tag that is
// not well-formed is counted as far as it goes; the parser reports it.
std::optional<CrowdedElement> FindCrowdedElement(std::string_view text);
