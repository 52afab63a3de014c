/*
 * Joins numbered library strings with the current company name or version text, building each
 * notice afresh on every call so that a changed name shows at once.
 */
#include "support/Notices.h"

#include "support/DllLoadString.h"
#include "support/Globals.h"

namespace quillon {

QString LegalNoticeText() {
    QString t;
    for (int id = 22070; id <= 22074; ++id) t += DllLoadString(id);
    return t;
}

QString OwnershipLineText() {
    if (Names().companyName.isEmpty()) return DllLoadString(22075);
    return DllLoadString(22076) + QStringLiteral(" ") + Names().companyName + DllLoadString(22077);
}

QString VersionLineText() {
    return DllLoadString(12025) + QStringLiteral(" ") + Names().versionText;
}

}  // namespace quillon
