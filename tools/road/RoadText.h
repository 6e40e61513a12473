// The road tools' texts: the angle text of the centerline files and the file names of the outputs.
#pragma once
#include <string>

// The angle a (decimal degrees, not negative) as degrees, a point, two digits of minutes, two of seconds
// and eight of the seconds fraction ("12.300000000000" for 12.5). Each part is the truncated integer part
// of a floating-point product, so a whole number of seconds may come out one unit lower in the last
// digit ("00.304499999999" for 0.5125); the text is never rounded.
std::string FormatDmsAngle(double a);

// A number with the given decimals for the Carlson files ("%.*f" in the C locale). A value that rounds to
// zero is written without a sign: "0.0000000000", never "-0.0000000000".
std::string FormatRoadFixed(double value, int decimals);

// The file name of a path (after the last '/' or '\') up to its last '.'; empty when the name has no '.'.
std::string GetFileTitleNoExt(const std::string& path);

// The path with the extension of its file name replaced by ext (".pro"); a dot in a folder name is left
// alone, and a name without an extension gets ext added.
std::string ReplaceFileExtension(const std::string& path, const std::string& ext);

// Why the input at path could not be read, for the user: "dosya bulunamadı", "bu bir klasör", else the
// reader's reason.
std::string InputReadReason(const std::string& path, const std::string& reason);

// The folder part of a path (up to and without the last '/' or '\'); empty when there is none.
std::string FolderOfPath(const std::string& path);

// The angle value of the transition centerline: the angle text of |v| * 0.9 degrees (v in grads), with
// "-" in front when v is negative, read back as a decimal number (12 deg 30' 15.5" gives 12.3015500...),
// then negated for a right-hand curve.
double CarlsonAngleValue(double grads, bool rightHand);
