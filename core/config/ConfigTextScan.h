// A look at a configuration's text before it is parsed: only what the writer writes reaches the XML parser.
// The parser builds a node for everything it meets, so text padded with elements, comments or blanks the
// writer never writes would cost minutes and gigabytes within the file's size bound; this one pass over the
// text finds the first such thing, and the configuration is refused unparsed.
//
// What passes, element by element (CVemiraGNSSDocConfig.cpp describes the writer; older writers wrote the
// same elements with fewer attributes, and a job of undetermined link in the network form):
//   Root: Job, and one of RTKPoints and CORSPoints, each at most once.
//   Job: olcuTip, nDatumID.
//   RTKPoints: BasePoint elements with their value elements, RoverPoints and MergedPoints.
//   CORSPoints: one BaseCORSPoint (firstname) with its RoverPoints; BasePoint elements without lists.
//   MergedPoints: BasePoint elements without lists.
//   BasePoint: firstname, lastname, processed, enlem, boylam, X, Y, Z, kurulum; the value elements firstsagadeger,
//     firstyukarideger, sagadeger, yukarideger, elipsh, antenH, antenDurus, antenTipID, each at most once
//     and holding text only.
//   RoverPoints: RoverPoint elements, with the writer's 19 attributes.
// Each attribute at most once; a name at most kMaxConfigNameBytes, any other value and a value element's
// text at most kMaxConfigNumberBytes; blanks only between elements and attributes, in runs of at most
// kMaxConfigBlankRun bytes. Before Root a byte order mark and one XML declaration may stand (a file that
// declares UTF-8 is read as UTF-8). No comments, CDATA sections, DOCTYPE or other processing instructions.
// With the job's point count given, BasePoint and RoverPoint elements together at most one more than it
// (the writer writes each point once; a network job may get one reference point its file does not hold).
//
// Linear in the text, with nothing allocated beside the fault's message. Markup it cannot follow (an end
// tag that closes another element, an attribute without '=' or quotes) is refused in the parser's words; a
// text that ends inside markup or with elements still open is passed on, for the parser to report, and so
// is one that ends where what follows could still make sound markup (within the byte order mark, within
// "<?xml" or right after it, on the "/" of a "/>", within the opening of a comment). So the first part of a
// text, cut off anywhere, holds a fault only where the whole text holds the same one: a text still coming
// can be judged as far as it has come (values and runs of blanks are looked at no further than their
// limits reach).
#pragma once
#include "JobConfigValues.h"
#include <cstddef>
#include <optional>
#include <string_view>

// The longest name value: 199 characters, each at most 6 bytes as the writer escapes it ("&quot;"), with
// room for one an editor wrote as character references.
inline constexpr size_t kMaxConfigNameBytes = 2048;
// The longest number: the writer's are at most 24 bytes ("%.17g"); blanks around it are read too.
inline constexpr size_t kMaxConfigNumberBytes = 64;
// The longest run of blanks: the writer's deepest line starts with CR LF and 20 spaces; an editor's
// reindenting and blank lines fit many times over.
inline constexpr size_t kMaxConfigBlankRun = 256;
// The longest XML declaration ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" is 38 bytes).
inline constexpr size_t kMaxConfigDeclarationBytes = 256;

class ConfigTextScan {
public:
    // The first thing in text that the writer never writes, with its line (from 1, as the parser counts
    // them) and the reason in Turkish; nullopt when there is none. jobPoints: the points of the job the
    // configuration belongs to (the reference point and rover records of its file), nullopt when unknown.
    static std::optional<ConfigValueFault> FirstForeign(std::string_view text,
                                                        std::optional<unsigned long long> jobPoints = std::nullopt);
};
