#pragma once
// The stored fields of the parameter set, shared by the profile files' readers and writers, their
// range corrections, the field walk and the workbook's input names: each record's double fields
// with the keys they are stored under, the sections of the three networks, and the text of a
// correction.

#include <QString>
#include <array>

#include "model/Params.h"

namespace quillon::profile_fields {

// A double field of a record and the key it is stored under.
template <typename R>
struct Field {
    const char* key;
    double R::*member;
};

inline const std::array<Field<CommonParmsRec>, 10> kCommonFields{{
    {"NetworkUsrs", &CommonParmsRec::NetworkUsrs},
    {"EstAnnUserGrwth", &CommonParmsRec::EstAnnUserGrwth},
    {"Hx2and3", &CommonParmsRec::Hx2and3},
    {"FerrowLanServer", &CommonParmsRec::FerrowLanServer},
    {"FerrowLanMan", &CommonParmsRec::FerrowLanMan},
    {"OstrandServer", &CommonParmsRec::OstrandServer},
    {"Other", &CommonParmsRec::Other},
    {"TotalStorage", &CommonParmsRec::TotalStorage},
    {"AvgUsedStorage", &CommonParmsRec::AvgUsedStorage},
    {"AnnStorageGrwth", &CommonParmsRec::AnnStorageGrwth},
}};

inline const std::array<Field<GlobalParmsRec>, 4> kGlobalFields{{
    {"AvgAdminSal", &GlobalParmsRec::AvgAdminSal},
    {"AnnAdminSalGwth", &GlobalParmsRec::AnnAdminSalGwth},
    {"AvgUserSal", &GlobalParmsRec::AvgUserSal},
    {"AnnUserSalGwth", &GlobalParmsRec::AnnUserSalGwth},
}};

inline const std::array<Field<ImpParmsRec>, 15> kImpFields{{
    {"LicNumUsers", &ImpParmsRec::LicNumUsers},
    {"LicDollarsPerUser", &ImpParmsRec::LicDollarsPerUser},
    {"HardUpComputer", &ImpParmsRec::HardUpComputer},
    {"HardUpStorage", &ImpParmsRec::HardUpStorage},
    {"HardUpMemory", &ImpParmsRec::HardUpMemory},
    {"HardUpOther", &ImpParmsRec::HardUpOther},
    {"SoftUpApps", &ImpParmsRec::SoftUpApps},
    {"SoftUpUtils", &ImpParmsRec::SoftUpUtils},
    {"SoftUpBackup", &ImpParmsRec::SoftUpBackup},
    {"SoftUpOther", &ImpParmsRec::SoftUpOther},
    {"AddTotalPlan", &ImpParmsRec::AddTotalPlan},
    {"AddTotalInst", &ImpParmsRec::AddTotalInst},
    {"AddTraining", &ImpParmsRec::AddTraining},
    {"AddNOSCost", &ImpParmsRec::AddNOSCost},
    {"MaintAndSupp", &ImpParmsRec::MaintAndSupp},
}};

inline const std::array<Field<AdminParmsRec>, 14> kAdminFields{{
    {"TskTimeAddUsr", &AdminParmsRec::TskTimeAddUsr},
    {"TskTimeModUsr", &AdminParmsRec::TskTimeModUsr},
    {"TskTimeDelUsr", &AdminParmsRec::TskTimeDelUsr},
    {"TskTimeAssRes", &AdminParmsRec::TskTimeAssRes},
    {"TskTimeAssSec", &AdminParmsRec::TskTimeAssSec},
    {"TskTimeOther", &AdminParmsRec::TskTimeOther},
    {"NumTimAddUsr", &AdminParmsRec::NumTimAddUsr},
    {"NumTimModUsr", &AdminParmsRec::NumTimModUsr},
    {"NumTimDelUsr", &AdminParmsRec::NumTimDelUsr},
    {"NumTimAssRes", &AdminParmsRec::NumTimAssRes},
    {"NumTimAssSec", &AdminParmsRec::NumTimAssSec},
    {"NumTimOther", &AdminParmsRec::NumTimOther},
    {"NumSvrs", &AdminParmsRec::NumSvrs},
    {"AnnIncInTsks", &AdminParmsRec::AnnIncInTsks},
}};

inline const std::array<Field<MgmtParmsRec>, 10> kMgmtFields{{
    {"Server", &MgmtParmsRec::Server},
    {"Desktop", &MgmtParmsRec::Desktop},
    {"SWLic", &MgmtParmsRec::SWLic},
    {"Security", &MgmtParmsRec::Security},
    {"SWDist", &MgmtParmsRec::SWDist},
    {"Virus", &MgmtParmsRec::Virus},
    {"PrintQ", &MgmtParmsRec::PrintQ},
    {"Router", &MgmtParmsRec::Router},
    {"Other", &MgmtParmsRec::Other},
    {"AnnIncHrPerYr", &MgmtParmsRec::AnnIncHrPerYr},
}};

inline const std::array<Field<ProdParmsRec>, 6> kProdFields{{
    {"Email", &ProdParmsRec::Email},
    {"Sched", &ProdParmsRec::Sched},
    {"Collab", &ProdParmsRec::Collab},
    {"DocMan", &ProdParmsRec::DocMan},
    {"OnlineFrm", &ProdParmsRec::OnlineFrm},
    {"UserUsingNewApps", &ProdParmsRec::UserUsingNewApps},
}};

inline const std::array<Field<DwnParmsRec>, 3> kDwnFields{{
    {"DTminwksrvr", &DwnParmsRec::DTminwksrvr},
    {"usersunprod", &DwnParmsRec::usersunprod},
    {"incindwntim", &DwnParmsRec::incindwntim},
}};

inline const std::array<Field<StoParmsRec>, 3> kStoFields{{
    {"AvgCostPerHardDiskGB", &StoParmsRec::AvgCostPerHardDiskGB},
    {"SavingsFromSubAlloc", &StoParmsRec::SavingsFromSubAlloc},
    {"SavingsFromCompress", &StoParmsRec::SavingsFromCompress},
}};

using SectionNames = std::array<const char*, NumNetworks>;
inline const SectionNames kImpSections{"ImpHX4", "ImpExisting", "ImpOther"};
inline const SectionNames kAdminSections{"AdminHX4", "AdminExist", "AdminOther"};
inline const SectionNames kMgmtSections{"MgmtHX4", "MgmtExist", "MgmtOther"};
inline const SectionNames kProdSections{"ProdHX4", "ProdExist", "ProdOther"};
inline const SectionNames kDwnSections{"DwnHX4", "DwnExist", "DwnOther"};
inline const SectionNames kStoSections{"StoHX4", "StoExist", "StoOther"};

// The tool sections of a common file, in the order a Save As copies their files.
inline const std::array<const char*, 4> kToolSections{"PELNA", "DORKU", "TIVA", "MEXO"};

inline const QString kGeneral = QStringLiteral("General");
inline const QString kCompany = QStringLiteral("Company");
inline const QString kCommonParms = QStringLiteral("Common Parameters");
inline const QString kGlobalParms = QStringLiteral("Global Parameters");
inline const QString kSummary = QStringLiteral("Summary");
inline const QString kTiva = QStringLiteral("TIVA");

// A correction as one message line: "[section] key: before becomes after".
QString CorrectionLine(const QString& section, const QString& key, const QString& before,
                       const QString& after);
// A number as a correction shows it, nan and infinities by name.
QString NumberText(double v);

}  // namespace quillon::profile_fields
