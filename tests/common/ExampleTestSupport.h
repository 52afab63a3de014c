#pragma once
// The example analysis in tests: copied into a test's folder under another name, with keys of its
// profile texts changed on the way.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <functional>

namespace quillon::testing_support {

// Sets the value of key in a profile text; the key must be there already.
inline void SetProfileKey(QString& text, const QString& key, const QString& value) {
    const QRegularExpression line(
        QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=[^\\r\\n]*"),
        QRegularExpression::MultilineOption);
    ASSERT_TRUE(text.contains(line)) << key.toStdString();
    text.replace(line, key + QLatin1Char('=') + value);
}

// The example analysis of programDir copied into dir as base.KVT and base.HX4 (naming each
// other); edit changes the text of both files before they are written (UTF-8). withData false
// leaves the data file out. Returns the path of the common file.
inline QString CopyExample(const QString& programDir, const QString& dir, const QString& base,
                           const std::function<void(QString& common, QString& data)>& edit,
                           bool withData = true) {
    const auto read = [&](const QString& file) {
        QFile f(programDir + QLatin1Char('/') + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return QString::fromLatin1(f.readAll());
    };
    QString common = read(QStringLiteral("EXAMPLE.KVT"));
    QString data = read(QStringLiteral("EXAMPLE.HX4"));
    common.replace(QStringLiteral("File=EXAMPLE.HX4"),
                   QStringLiteral("File=") + base + QStringLiteral(".HX4"));
    if (edit) edit(common, data);
    const auto write = [&](const QString& file, const QString& text) {
        QFile f(dir + QLatin1Char('/') + file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(text.toUtf8());
    };
    write(base + QStringLiteral(".KVT"), common);
    if (withData) write(base + QStringLiteral(".HX4"), data);
    return dir + QLatin1Char('/') + base + QStringLiteral(".KVT");
}

}  // namespace quillon::testing_support
