/*
 * Loads and saves an analysis as INI text: a defaults file, a common file shared with sibling
 * tools, and a data file with the full parameter set. Loading a user's analysis runs
 * LoadDefaultParameters first and then LoadParameters over the same set, so what the data file
 * leaves untouched comes from the defaults. Records are read and written through the key tables of
 * ProfileFields.h, which keeps both directions on the same keys. The save entry points test the
 * folder, open an IniBatch and commit it only when the writes inside succeeded; the nested savers
 * join that batch. Range corrections made during a load go to one shared pointer, which a living
 * LoadCorrections object directs to its own list. LocateDataFile turns the name stored in a common
 * file into a path and a state.
 */
#include "model/ProfileFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "model/Feature.h"
#include "model/FileProblems.h"
#include "model/ModelRun.h"
#include "model/ParamRanges.h"
#include "model/ProfileFields.h"
#include "model/RiskSettings.h"
#include "model/Scenarios.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

using namespace profile_fields;

namespace {

constexpr const char* kModule = "MODEL";

// Texts of the string library.
constexpr int32_t kStrNoDefaults = StrId(1017);
// Shown as the name of the comparison network when the data file stores none.
constexpr int32_t kStrOtherNos = StrId(8355);

// The corrections noted while an analysis is opened; nullptr outside an open.
QStringList*& PendingCorrections() {
    // Returned by reference to the pointer itself, so that LoadCorrections can both install its
    // list and put the earlier one back.
    static QStringList* list = nullptr;
    return list;
}

// Outside a LoadCorrections scope the line is dropped, so the loaders can call this without
// knowing whether a caller collects.
void NoteCorrection(const QString& line) {
    if (PendingCorrections()) PendingCorrections()->append(line);
}

// A stored number of analysis years brought into the range of the period window.
int ClampYears(int stored, const QString& section, const QString& key) {
    // With the window of 4..6 years a stored 9 gives 6 and a stored 2 gives 4; a stored 5 passes
    // unchanged and notes nothing.
    const int years = std::clamp(stored, MinNumYears, MaxNumYears);
    if (years != stored)
        NoteCorrection(
            CorrectionLine(section, key, QString::number(stored), QString::number(years)));
    return years;
}

// The stored value of a key, or fallback when the key is missing or empty. Every stored value is
// taken as it is; one that is no number within the double range reads as nan, which the range
// checks of an open replace.
double ReadStored(const QString& section, const QString& key, double fallback,
                  const QString& file) {
    // The text is fetched first because IniGetDouble's own default could not tell a missing key
    // from unreadable text. A missing key gives fallback, while a stored "abc" goes on to the next
    // line and gives nan.
    if (IniGetString(section, key, QString(), file).isEmpty()) return fallback;
    return IniGetDouble(section, key, std::numeric_limits<double>::quiet_NaN(), file);
}

// Reads each field; a missing key gives the field of dflt.
template <typename R, size_t N>
void ReadFields(R& rec, const R& dflt, const QString& section,
                const std::array<Field<R>, N>& fields, const QString& suffix, const QString& file) {
    // The suffix carries the year of the implementation fields: key "LicNumUsers" with suffix "2"
    // is read as "LicNumUsers2". The other records pass an empty suffix. The table's member
    // pointer selects the same field in rec and in dflt.
    for (const auto& f : fields)
        rec.*(f.member) =
            ReadStored(section, QLatin1String(f.key) + suffix, dflt.*(f.member), file);
}

// Counterpart of ReadFields; both must be given the same section, table and suffix, or a saved
// value is not found again.
template <typename R, size_t N>
bool WriteFields(const R& rec, const QString& section, const std::array<Field<R>, N>& fields,
                 const QString& suffix, const QString& file) {
    bool ok = true;
    // The write stands left of "&& ok" so that it still runs after an earlier failure. With the
    // operands swapped, the first failure would skip the remaining fields.
    for (const auto& f : fields)
        ok =
            IniWriteDouble(section, QLatin1String(f.key) + suffix, rec.*(f.member), -1, file) && ok;
    return ok;
}

// Writes everything of the data file; inside the caller's batch for the file.
bool WriteUserParameters(const ParameterSet& p, const QString& file) {
    // ValidUserFile compares this entry when it decides whether a file is of the expected kind.
    bool ok = IniWriteString(kGeneral, QStringLiteral("AppName"), DataFileAppName(), file);
    ok = IniWriteString(kGeneral, QStringLiteral("AppVersion"), Names().versionText, file) && ok;
    // This saver and SaveParameters open an IniBatch of their own, which joins the caller's, so
    // their commits do not split the save into several writes.
    ok = CustomerSaveParameters(p.Customer, file) && ok;
    ok = SaveParameters(p, file) && ok;
    // The feature comparison goes into the same file; a failed write abandons the whole save.
    ok = SaveProgramFeatures(file) && ok;
    return ok;
}

// Must run inside the caller's batch for the file. The keys and sections have to match those
// LoadCommonUserParameters reads, as the two share no table.
bool WriteCommonUserParameters(const ParameterSet& p, const QString& file) {
    bool ok = true;
    // Without INTL.INI the international settings are left out of the save altogether.
    if (IntlFileExists()) ok = IntlWrite(file) && ok;
    ok = IniWriteString(kGeneral, QStringLiteral("AppName"), CommonFileAppName(), file) && ok;
    // The data file lies beside the common file under the same base name.
    const QString dataName =
        QFileInfo(file).completeBaseName() + QLatin1Char('.') + Names().extData;
    // Only the bare name is stored, since LocateDataFile looks in a given folder and refuses a
    // directory part. With the extension HX4, a common file "Plan.v2.KVT" names "Plan.v2.HX4":
    // completeBaseName cuts at the last dot only.
    ok = IniWriteString(kTiva, QStringLiteral("File"), dataName, file) && ok;
    ok = IniWriteString(kTiva, QStringLiteral("AppVersion"), Names().versionText, file) && ok;
    ok = CustomerSaveParameters(p.Customer, file) && ok;
    // Captures ok by reference, so each call below folds its result into the function's return
    // value.
    const auto num = [&](const char* key, double v, int16_t decimals) {
        ok = IniWriteDouble(kCommonParms, QLatin1String(key), v, decimals, file) && ok;
    };
    ok = IniWriteInteger(kCommonParms, QStringLiteral("AnalysisPeriod"),
                         static_cast<int16_t>(p.NumYears), file) &&
         ok;
    // The last argument is the number of decimals: one for the cost of funds, none for the
    // salaries, percentages and downtime that follow.
    num("CostOfFunds", p.SummaryParms.CostofFunds, 1);
    num("LANMgrSalary", p.GlobalParms.AvgAdminSal, 0);
    num("LANMgrSalaryGrowthPcnt", p.GlobalParms.AnnAdminSalGwth, 0);
    // The common file has room for one network's downtime figures. They are taken from the
    // NosCorvane row, and LoadCommonUserParameters puts them back into that row alone.
    num("ServerDowntimePerWeekPerServer", p.DwnParms[NosCorvane].DTminwksrvr, 0);
    num("SvrDowntimeGrowthPcnt", p.DwnParms[NosCorvane].incindwntim, 0);
    num("AffectedUsersPcnt", p.DwnParms[NosCorvane].usersunprod, 0);
    num("UserSalary", p.GlobalParms.AvgUserSal, 0);
    num("UserSalaryGrowthPcnt", p.GlobalParms.AnnUserSalGwth, 0);
    return ok;
}

}  // namespace

// previous_ takes the collector in force before the body replaces it. The shared pointer then
// refers to lines_ inside this object, which is one reason the class cannot be copied.
LoadCorrections::LoadCorrections() : previous_(PendingCorrections()) {
    PendingCorrections() = &lines_;
}
// Restoring the earlier collector is right only when scopes end in the reverse order of their
// start, as local objects do. An object destroyed out of turn would leave the pointer on the wrong
// list.
LoadCorrections::~LoadCorrections() { PendingCorrections() = previous_; }

void NoteLoadCorrection(const QString& line) { NoteCorrection(line); }

// The test looks at the folder and not at the file, so it also works for a file that does not
// exist yet.
bool ProfileDirectoryWritable(const QString& file) {
    return !file.isEmpty() && !IsReadOnlyDirectory(ExtractPath(file));
}

// This text and the one below are stored in saved files and compared exactly; after a change here,
// files saved earlier would no longer match.
QString CommonFileAppName() { return QStringLiteral("Orvenco Common File"); }
QString DataFileAppName() { return QStringLiteral("TIVA"); }

DefaultsEntry ReadDefaultsEntry(const QString& programDir, const QString& settingsFile) {
    DefaultsEntry e;
    // An empty file name would make the INI routines read WIN.INI, so both parts of the entry stay
    // empty instead.
    if (settingsFile.isEmpty()) return e;
    e.name = IniGetString(QStringLiteral("Files"), QStringLiteral("DefaultsFile"), QString(),
                          settingsFile);
    // The name is kept even when the path comes back empty. A caller can thus tell an entry that
    // was refused (name set, path empty) from one that is not there (both empty).
    e.path = ConfinedFileName(programDir, e.name, SubFolders::Allowed);
    return e;
}

QString DefaultsFilePath() {
    const AppState& a = App();
    QString name = a.defaultsFile;
    if (!name.isEmpty()) {
        // Converted before the test for an absolute path, so that the test sees the name in the
        // platform's form.
        name = PlatformPath(name);
        if (QFileInfo(name).isAbsolute()) return name;
        return CreateFileName(a.programDir, name);
    }
    // Read from the settings file on each call; nothing is stored back into the application state.
    return ReadDefaultsEntry(a.programDir, a.settingsFile).path;
}

// ---- Customer record ---------------------------------------------------------------------------

void CustomerLoadParameters(CustomerRec& rec, const QString& file) {
    GuardedVoid(TraceCat::FileIO, kModule, "CustomerLoadParameters", [&] {
        // Without a def argument a missing key yields an empty text, so loading clears such a
        // field and does not keep what rec held before.
        const auto get = [&](const QString& key, const QString& def = QString()) {
            return IniGetString(kCompany, key, def, file);
        };
        rec.Name = get(QStringLiteral("Name"));
        rec.Company = get(QStringLiteral("Company"));
        for (int i = 0; i < 3; ++i) rec.Adr[i] = get(QStringLiteral("Adr%1").arg(i));
        rec.Phone = get(QStringLiteral("Phone"));
        rec.Fax = get(QStringLiteral("Fax"));
        rec.Industry = get(QStringLiteral("Industry"));
        rec.Preparer[0] = get(QStringLiteral("Preparer0"), Names().companyName);
        // Starts at 1 because "Preparer0" has been read above with its own default; the loop would
        // otherwise overwrite it with an empty text.
        for (int i = 1; i < 4; ++i) rec.Preparer[i] = get(QStringLiteral("Preparer%1").arg(i));
    });
}

bool CustomerSaveParameters(const CustomerRec& rec, const QString& file) {
    return Guarded(TraceCat::FileIO, kModule, "CustomerSaveParameters", false, [&] {
        IniBatch batch(file);  // joins the caller's batch for the file, if there is one
        bool ok = true;
        // Folds each write into ok without stopping, so the texts after a failed one are still
        // attempted.
        const auto put = [&](const QString& key, const QString& value) {
            ok = IniWriteString(kCompany, key, value, file) && ok;
        };
        put(QStringLiteral("Name"), rec.Name);
        put(QStringLiteral("Company"), rec.Company);
        for (int i = 0; i < 3; ++i) put(QStringLiteral("Adr%1").arg(i), rec.Adr[i]);
        put(QStringLiteral("Phone"), rec.Phone);
        put(QStringLiteral("Fax"), rec.Fax);
        put(QStringLiteral("Industry"), rec.Industry);
        for (int i = 0; i < 4; ++i) put(QStringLiteral("Preparer%1").arg(i), rec.Preparer[i]);
        // After a failed write commit is not reached, and the caller learns of the failure through
        // the result.
        return ok && batch.commit();
    });
}

// ---- Parameter set -----------------------------------------------------------------------------

bool LoadCommonDflts(ParameterSet& p, const QString& file) {
    return Guarded(TraceCat::FileIO, kModule, "LoadCommonDflts", false, [&] {
        // The fallbacks come from a fresh record and not from p, so a missing key resets its field
        // to the built-in value.
        ReadFields(p.CommonParms, CommonParmsRec{}, kCommonParms, kCommonFields, QString(), file);
        return true;
    });
}

bool LoadParameters(ParameterSet& p, const QString& file) {
    return Guarded(TraceCat::FileIO, kModule, "LoadParameters", false, [&] {
        CustomerLoadParameters(p.Customer, file);

        // -1 stands for a missing key here, so a stored -1 is treated in the same way and ends the
        // load.
        const int16_t comparison =
            IniGetInteger(kGeneral, QStringLiteral("ComparisonNetwork"), -1, file);
        if (comparison == -1) return false;
        // With -2 the comparison choice, the number of years and the comparison name stay as p
        // holds them, and the rest of the file is still read. The year loop below then runs over
        // the years p already had.
        if (comparison != -2) {
            // Only the two comparison networks exist; any other value marks a damaged file.
            if (comparison != NosExisting && comparison != NosOther) return false;
            // A missing number of years gives six; a stored one outside the period window's
            // choices is brought into them (the year arrays end at MaxYears).
            const QString yearsKey = QStringLiteral("SelNumYearsInViewRange");
            int years = MaxYears;
            if (!IniGetString(kGeneral, yearsKey, QString(), file).isEmpty())
                years = ClampYears(IniGetInteger(kGeneral, yearsKey, MaxYears, file), kGeneral,
                                   yearsKey);
            const QString name =
                IniGetString(kGeneral, QStringLiteral("NetCompareName"), QString(), file);
            // Assigned only after the checks above have passed, so a rejected file cannot leave p
            // with a new choice beside an old number of years.
            p.ComparisonNetwork = comparison;
            p.NumYears = years;
            p.NetCompareName = name.isEmpty() ? DllLoadString(kStrOtherNos) : name;
        }

        ReadFields(p.GlobalParms, GlobalParmsRec{}, kGlobalParms, kGlobalFields, QString(), file);
        // Has to come before the loop over the networks, because DefaultAdminParms derives its
        // fallbacks from the common values just read.
        if (!LoadCommonDflts(p, file)) return false;

        for (int n = 0; n < NumNetworks; ++n) {
            // The defaults depend on the network but not on the year, so one record serves all its
            // years. Years count from 1, both as array index and as key suffix; years above
            // NumYears are not touched.
            const ImpParmsRec dflt = DefaultImpParms(n);
            for (int y = 1; y <= p.NumYears; ++y)
                ReadFields(p.ImpParms[n][y], dflt, QLatin1String(kImpSections[n]), kImpFields,
                           QString::number(y), file);
        }
        for (int n = 0; n < NumNetworks; ++n) {
            // These records hold one set per network without years, hence the empty suffix.
            ReadFields(p.AdminParms[n], DefaultAdminParms(n, p.CommonParms),
                       QLatin1String(kAdminSections[n]), kAdminFields, QString(), file);
            ReadFields(p.MgmtParms[n], DefaultMgmtParms(n), QLatin1String(kMgmtSections[n]),
                       kMgmtFields, QString(), file);
            ReadFields(p.ProdParms[n], DefaultProdParms(n), QLatin1String(kProdSections[n]),
                       kProdFields, QString(), file);
            ReadFields(p.DwnParms[n], DefaultDwnParms(n), QLatin1String(kDwnSections[n]),
                       kDwnFields, QString(), file);
            ReadFields(p.StoParms[n], DefaultStoParms(n), QLatin1String(kStoSections[n]),
                       kStoFields, QString(), file);
        }
        // A single value outside the key tables; SaveParameters writes it under the same section
        // and key.
        p.SummaryParms.CostofFunds = ReadStored(kSummary, QStringLiteral("CostofFunds"),
                                                SummaryParmsRec{}.CostofFunds, file);
        LoadRiskSettings(p.Risk, file);
        LoadScenarios(p.Scenarios, file);
        return true;
    });
}

bool SaveParameters(const ParameterSet& p, const QString& file) {
    return Guarded(TraceCat::FileIO, kModule, "SaveParameters", false, [&] {
        // Opened before the first write, since only writes made while the batch lives are
        // collected in it.
        IniBatch batch(file);  // joins the caller's batch for the file, if there is one
        bool ok = IniWriteInteger(kGeneral, QStringLiteral("ComparisonNetwork"),
                                  static_cast<int16_t>(p.ComparisonNetwork), file);
        ok = IniWriteInteger(kGeneral, QStringLiteral("SelNumYearsInViewRange"),
                             static_cast<int16_t>(p.NumYears), file) &&
             ok;
        ok = IniWriteString(kGeneral, QStringLiteral("NetCompareName"), p.NetCompareName, file) &&
             ok;
        ok = WriteFields(p.CommonParms, kCommonParms, kCommonFields, QString(), file) && ok;
        ok = WriteFields(p.GlobalParms, kGlobalParms, kGlobalFields, QString(), file) && ok;
        // Keeps the index within the year arrays, which end at MaxYears. With 4 years the loops
        // below write 3 networks x 4 years x 15 fields, which is 180 keys from "LicNumUsers1" to
        // "MaintAndSupp4" in each network's section.
        const int years = std::min(p.NumYears, MaxYears);
        for (int n = 0; n < NumNetworks; ++n)
            for (int y = 1; y <= years; ++y)
                ok = WriteFields(p.ImpParms[n][y], QLatin1String(kImpSections[n]), kImpFields,
                                 QString::number(y), file) &&
                     ok;
        // The records are written kind by kind, with the three networks inside each kind.
        // VisitParameterPairs promises the order of a save, so a change of order here concerns it
        // too.
        for (int n = 0; n < NumNetworks; ++n)
            ok = WriteFields(p.AdminParms[n], QLatin1String(kAdminSections[n]), kAdminFields,
                             QString(), file) &&
                 ok;
        for (int n = 0; n < NumNetworks; ++n)
            ok = WriteFields(p.MgmtParms[n], QLatin1String(kMgmtSections[n]), kMgmtFields,
                             QString(), file) &&
                 ok;
        for (int n = 0; n < NumNetworks; ++n)
            ok = WriteFields(p.ProdParms[n], QLatin1String(kProdSections[n]), kProdFields,
                             QString(), file) &&
                 ok;
        for (int n = 0; n < NumNetworks; ++n)
            ok = WriteFields(p.DwnParms[n], QLatin1String(kDwnSections[n]), kDwnFields, QString(),
                             file) &&
                 ok;
        for (int n = 0; n < NumNetworks; ++n)
            ok = WriteFields(p.StoParms[n], QLatin1String(kStoSections[n]), kStoFields, QString(),
                             file) &&
                 ok;
        ok = IniWriteDouble(kSummary, QStringLiteral("CostofFunds"), p.SummaryParms.CostofFunds, -1,
                            file) &&
             ok;
        ok = SaveRiskSettings(p.Risk, file) && ok;
        ok = SaveScenarios(p.Scenarios, file) && ok;
        // Returning without commit drops this function's writes; when it joined a caller's batch,
        // that caller must give up as well, as SaveUserParameters does.
        if (!ok) return false;
        return batch.commit();
    });
}

bool LoadDefaultParameters(ParameterSet& p) {
    return Guarded(TraceCat::FileIO, kModule, "LoadDefaultParameters", false, [&] {
        HourglassGuard hourglass;
        const bool ok = LoadParameters(p, DefaultsFilePath());
        // Taken after the load so that the copy holds the new values. As LoadUserParameters passes
        // through here before it reads the data file, the rollback copy then holds the defaults
        // and not the user's values.
        SaveRollbackParms(p);
        // The feature comparison starts from its template beside the program.
        LoadProgramFeatures(CreateFileName(App().programDir, Names().featureDataFile), false);
        // Reports on the parameter file alone; the outcome of the feature template is not part of
        // it.
        return ok;
    });
}

bool LoadDefaultParameters() { return LoadDefaultParameters(Parms()); }

bool LoadUserParameters(ParameterSet& p, const QString& dataFile, const QString& commonFile,
                        QList<FileMessage>* messages) {
    return Guarded(TraceCat::FileIO, kModule, "LoadUserParameters", false, [&] {
        // The defaults must be in place first: a data file with comparison choice -2, or with
        // fewer years than the arrays hold, leaves parts of p as they were. When the defaults
        // fail, the data file is not read.
        if (!LoadDefaultParameters(p)) {
            // With a list the message is left for the caller to show; without one a box appears at
            // once.
            if (messages)
                messages->append({kStrNoDefaults, QString()});
            else
                MsgBoxExclaim(DllLoadString(kStrNoDefaults));
            return false;
        }
        // Read from the common file, because that is where WriteCommonUserParameters stores the
        // international settings.
        if (IntlFileExists() && !commonFile.isEmpty()) IntlReadFromDataFile(commonFile);
        const bool ok = LoadParameters(p, dataFile);
        // Runs even when the parameters were rejected, so the feature data can change although the
        // result is false.
        LoadProgramFeatures(dataFile, true);
        return ok;
    });
}

bool SaveUserParameters(const ParameterSet& p, const QString& dataFile) {
    return Guarded(TraceCat::FileIO, kModule, "SaveUserParameters", false, [&] {
        // Tested before the batch is opened, so a save that cannot succeed collects no writes.
        if (!ProfileDirectoryWritable(dataFile)) return false;
        // The batch has to live in this scope: the savers called by WriteUserParameters join it,
        // and the file is written once at the commit.
        IniBatch batch(dataFile);
        if (!WriteUserParameters(p, dataFile)) return false;  // the batch drops the writes
        return batch.commit();
    });
}

bool LoadCommonUserParameters(ParameterSet& p, const QString& commonFile) {
    return Guarded(TraceCat::FileIO, kModule, "LoadCommonUserParameters", false, [&] {
        CustomerLoadParameters(p.Customer, commonFile);
        const QString yearsKey = QStringLiteral("AnalysisPeriod");
        // Presence is tested first so that a missing key leaves NumYears alone and notes no
        // correction. A stored 8 becomes 6 and gives the line "[Common Parameters] AnalysisPeriod:
        // 8 becomes 6".
        if (!IniGetString(kCommonParms, yearsKey, QString(), commonFile).isEmpty())
            p.NumYears = ClampYears(
                IniGetInteger(kCommonParms, yearsKey, static_cast<int16_t>(p.NumYears), commonFile),
                kCommonParms, yearsKey);
        // The target is its own fallback, so a missing key keeps the current value. Unreadable
        // text keeps it too, unlike in ReadStored, where such text becomes nan.
        const auto get = [&](const char* key, double& target) {
            target = IniGetDouble(kCommonParms, QLatin1String(key), target, commonFile);
        };
        get("CostOfFunds", p.SummaryParms.CostofFunds);
        get("LANMgrSalary", p.GlobalParms.AvgAdminSal);
        get("LANMgrSalaryGrowthPcnt", p.GlobalParms.AnnAdminSalGwth);
        get("ServerDowntimePerWeekPerServer", p.DwnParms[NosCorvane].DTminwksrvr);
        get("SvrDowntimeGrowthPcnt", p.DwnParms[NosCorvane].incindwntim);
        get("AffectedUsersPcnt", p.DwnParms[NosCorvane].usersunprod);
        get("UserSalary", p.GlobalParms.AvgUserSal);
        get("UserSalaryGrowthPcnt", p.GlobalParms.AnnUserSalGwth);
        // True even when the file held none of the keys; the caller cannot tell from it whether
        // anything was read.
        return true;
    });
}

bool SaveCommonUserParameters(const ParameterSet& p, const QString& commonFile) {
    return Guarded(TraceCat::FileIO, kModule, "SaveCommonUserParameters", false, [&] {
        if (!ProfileDirectoryWritable(commonFile)) return false;
        IniBatch batch(commonFile);
        // Leaving here destroys the batch without a commit, so the old common file stays.
        if (!WriteCommonUserParameters(p, commonFile)) return false;
        return batch.commit();
    });
}

bool ValidUserFile(const QString& file, const QString& name) {
    return Guarded(TraceCat::FileIO, kModule, "ValidUserFile", false, [&] {
        if (file.isEmpty()) return false;  // an empty name would mean WIN.INI
        // The comparison respects case: a stored "tiva" does not match "TIVA".
        return IniGetString(kGeneral, QStringLiteral("AppName"), QString(), file) == name;
    });
}

void SeedInitialParmsFromOpen(ParameterSet& p, const QString& file) {
    GuardedVoid(TraceCat::Model, kModule, "SeedInitialParmsFromOpen", [&] {
        // Leaves p as it is when there is no common file to take the figures from.
        if (file.isEmpty()) return;
        CommonParmsRec& c = p.CommonParms;
        const QString servers = QStringLiteral("NumServersYr1");
        const QString users = QStringLiteral("LocalUsersHeadCountYr1");
        // Text that is no number falls back to the current count.
        if (!IniGetString(kCommonParms, servers, QString(), file).isEmpty())
            c.Hx2and3 = IniGetDouble(kCommonParms, servers, c.Hx2and3, file);
        if (!IniGetString(kCommonParms, users, QString(), file).isEmpty()) {
            c.NetworkUsrs = IniGetDouble(kCommonParms, users, c.NetworkUsrs, file);
            // The lower bound applies only to a figure taken from the file: a stored 0 gives 1,
            // while without the key the current number stays as it is.
            if (c.NetworkUsrs < 1) c.NetworkUsrs = 1;
        }
    });
}

QString FileMessageText(const FileMessage& m) {
    QString text = DllLoadString(m.stringId);
    // The separators are added only with their part, so a message without path and detail is the
    // plain string with no trailing blank. With both it reads "Could not save file: plan.HX4" and,
    // on the next line, "Permission denied".
    if (!m.path.isEmpty()) text += QLatin1Char(' ') + m.path;
    if (!m.detail.isEmpty()) text += Names().lineBreak + m.detail;
    return text;
}

// ---- Where the data file is --------------------------------------------------------------------

DataFileLookup LocateDataFile(const QString& dir, const QString& name) {
    // Trimming serves this test only; the lookup below uses the name with its blanks, as stored.
    if (name.trimmed().isEmpty()) return {DataFileState::Unnamed, QString()};
    const QString confined = ConfinedFileName(dir, name);
    // Gives back the name as stored, since there is no path that could be shown.
    if (confined.isEmpty()) return {DataFileState::Refused, name};
    // Checked by native names throughout: a folder whose name is not valid UTF-8 is found too.
    QString path = confined;
    // Shared by the three attempts: the exact name, its Windows-1252 bytes, and a match without
    // regard to case. The attempt that succeeds leaves its data here for the file-type test
    // further down.
    struct stat st {};
    if (::stat(NativePath(path).constData(), &st) != 0) {
        const QString bare = confined.section(QLatin1Char('/'), -1);
        // A file whose name is not valid UTF-8 is named by the very bytes the common file stores.
        const QString byBytes = CreateFileName(dir, PathFromNative(ToCp1252(bare)));
        // For a plain ASCII name both spellings are equal and the second stat is skipped. They
        // differ for a name such as "Büro.HX4", where the ü is the single byte FC in Windows-1252
        // but the two bytes C3 BC in UTF-8.
        bool found = byBytes != confined && ::stat(NativePath(byBytes).constData(), &st) == 0;
        if (found) path = byBytes;
        // Written on a case-blind system the name may differ in case from the file's.
        DIR* d = found ? nullptr : ::opendir(NativePath(dir).constData());
        // A folder that cannot be opened gives a null pointer; the search is skipped and the file
        // counts as missing.
        if (d) {
            while (const dirent* e = ::readdir(d)) {
                const QString entry = PathFromNative(QByteArray(e->d_name));
                // The first entry that matches is taken. If several differ only in case, the order
                // in which the folder lists them decides.
                if (entry.compare(bare, Qt::CaseInsensitive) == 0) {
                    path = CreateFileName(dir, entry);
                    // The name found is confined like the name read: no link out of the folder.
                    if (!PathStaysWithin(dir, path)) {
                        ::closedir(d);
                        return {DataFileState::Refused, name};
                    }
                    // Refills st for the entry found, as the earlier calls failed. A link to
                    // nothing matches by name but fails here, and the file is reported as missing.
                    found = ::stat(NativePath(path).constData(), &st) == 0;
                    break;
                }
            }
            ::closedir(d);
        }
        // Reports the path built from the stored name, which is the one the user would look for.
        if (!found) return {DataFileState::Missing, confined};
    }
    // Reading a FIFO would wait for a writer: only regular files are opened.
    if (!S_ISREG(st.st_mode)) return {DataFileState::NotAFile, path};
    // The descriptor only proves that the file can be read and is closed at once. O_NONBLOCK keeps
    // the call from waiting if the entry has become a FIFO since the stat.
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {DataFileState::Unreadable, path};
    ::close(fd);
    // The path carries the spelling found on disk, which can differ from the stored name in case
    // or in bytes; later reads should use this path and not the name.
    return {DataFileState::Found, path};
}

}  // namespace quillon
