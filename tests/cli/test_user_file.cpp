// The one check of a file named by the user: common, data or comparison file, made absolute once.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/UserFile.h"
#include "support/Ini.h"

using namespace quillon;

namespace {

const QString kDataDir = QStringLiteral(QUILLON_SOURCE_DIR "/data");

}  // namespace

TEST(UserFileCheck, KindsAndReasons) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Copies shipped contents under a name of the test's choice, so that name and contents can
    // disagree, as with a common file called C.HXF.
    const auto copy = [&](const QString& shipped, const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(kDataDir + QLatin1Char('/') + shipped, path));
        return path;
    };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // A directory with the name of a common file: it exists but cannot be read as one, which is
    // the 23002 case of the table.
    QDir(dir.path()).mkdir(QStringLiteral("D.KVT"));
    // The files are created while the table is built, so they are all there before the first
    // check. The kind does not follow the contents alone: MISSING.HXF still counts as a comparison
    // file, but an empty or missing .KVT is Other. The two flags tell what the contents are, so
    // C.HXF is a comparison file with the common flag set and problem 1013.
    const struct {
        QString path;
        UserFileKind kind;
        int32_t problem;  // 0: none
        bool common, data;
    } cases[] = {
        {copy("EXAMPLE.KVT", "A.KVT"), UserFileKind::Common, 0, true, false},
        {copy("EXAMPLE.HX4", "A.HX4"), UserFileKind::Data, 0, false, true},
        {copy("FEATURE.DAT", "FEATURE.DAT"), UserFileKind::Comparison, 0, false, false},
        {copy("EXAMPLE.KVT", "C.HXF"), UserFileKind::Comparison, 1013, true, false},
        {copy("EXAMPLE.HX4", "D.HXF"), UserFileKind::Comparison, 1013, false, true},
        {write("T.TXT", "[Views]\r\nTabCaption=All\r\n"), UserFileKind::Comparison, 0, false,
         false},
        {write("E.KVT", ""), UserFileKind::Other, 1013, false, false},
        {dir.filePath("MISSING.KVT"), UserFileKind::Other, 1014, false, false},
        {dir.filePath("MISSING.HXF"), UserFileKind::Comparison, 1014, false, false},
        {dir.filePath("D.KVT"), UserFileKind::Other, 23002, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Makes each check read from disk and not from what an earlier one left in the cache.
        IniClearCache();
        const UserFile f = CheckUserFile(c.path);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.problem ? f.problem->stringId : 0, c.problem);
        EXPECT_EQ(f.commonFile, c.common);
        EXPECT_EQ(f.dataFile, c.data);
        // A missing file has no read problem of its own: the analysis open calls it foreign.
        EXPECT_EQ(f.readProblem.has_value(), c.problem == 23002);
    }

    // Made absolute once, from the working directory.
    const QString before = QDir::currentPath();
    // The working directory belongs to the whole process, so it is put back right after the call
    // and before the checks.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const UserFile relative = CheckUserFile(QStringLiteral("A.KVT"));
    QDir::setCurrent(before);
    // By now the working directory is the old one again. The path is right only if CheckUserFile
    // resolved it during the call; resolving A.KVT later would lead elsewhere.
    EXPECT_EQ(relative.path, QDir(dir.path()).absoluteFilePath(QStringLiteral("A.KVT")));
    EXPECT_EQ(relative.kind, UserFileKind::Common);
}
