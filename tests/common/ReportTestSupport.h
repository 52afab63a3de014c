#pragma once
// Report tests over the program directory of the build: the application object printing needs,
// fixtures with a scratch folder that either start the program as quillon-report does or only
// load the string library, and a PDF's document information and outline read back.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/PdfTestSupport.h"
#include "cli/Session.h"
#include "support/DllLoadString.h"

namespace quillon::testing_support {

inline const QString& ProgramDir() {
    static const QString dir = QStringLiteral(QUILLON_PROGRAM_DIR);
    return dir;
}

// Fonts and paint devices need a GUI application (offscreen in the tests).
inline void EnsureGuiApp() {
    static int argc = 1;
    static char name[] = "report_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The program started as quillon-report starts it: string library, settings, defaults.
class ReportStartedTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        QString errText;
        QTextStream err(&errText);
        ASSERT_TRUE(ReportStartUp(ProgramDir(), err)) << errText.toStdString();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Only the string library, for the page layout on its own.
class StringLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(StringLibraryLoad(ProgramDir() + QStringLiteral("/QUILLONX.so"), &error));
        }
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// pdfinfo's "Key: value" lines.
inline QMap<QString, QString> PdfInfo(const QString& path) {
    QMap<QString, QString> info;
    for (const QString& line :
         RunTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0) info[line.left(colon)] = line.mid(colon + 1).trimmed();
    }
    return info;
}

// The outline as qpdf reads it: (title, page from 1) in order.
inline QList<std::pair<QString, int>> PdfOutline(const QString& path) {
    const QString json =
        RunTool(QStringLiteral("qpdf"),
                {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), path});
    QList<std::pair<QString, int>> outline;
    for (const QJsonValue& o :
         QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("outlines")).toArray())
        outline.append({o.toObject().value(QLatin1String("title")).toString(),
                        o.toObject().value(QLatin1String("destpageposfrom1")).toInt()});
    return outline;
}

}  // namespace quillon::testing_support
