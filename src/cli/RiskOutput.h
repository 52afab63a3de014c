#pragma once
// The pieces the outputs of quillon-report's sensitivity and risk commands share.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "risk/RiskAnalysis.h"

namespace quillon {

// A figure as CSV writes it; money as the text output writes it.
QString RiskRaw(double v);
QString RiskMoney(double v);

// Text columns: the first left-aligned, the rest right-aligned, each as wide as its widest cell.
void WriteRiskColumns(const QList<QStringList>& rows, QTextStream& out);

QJsonObject RiskFiguresJson(const RunFigures& f);
QJsonObject RiskDistributionJson(const Distribution& d);
void WriteRiskJson(const QJsonObject& root, QTextStream& out);

}  // namespace quillon
