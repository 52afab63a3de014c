#pragma once
// The notice texts of the about and splash windows and of the report's cover sheet.

#include <QString>

namespace quillon {

// The legal notice: strings 22070 to 22074 joined without separators.
QString LegalNoticeText();
// The ownership line: string 22075 when the company name is empty, otherwise string 22076, a
// blank, the company name and string 22077.
QString OwnershipLineText();
// "Version 3.4b" (string 12025, a blank, the version text).
QString VersionLineText();

}  // namespace quillon
