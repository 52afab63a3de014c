// The output rule: which names an output may be written to, with links, other spellings, files
// not made yet and special files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "support/DllLoadString.h"
#include "support/NativePath.h"
#include "support/OutputPath.h"

using namespace quillon;

namespace {

// Checks the rule that decides whether an output name may be written, where an empty result means
// yes and other results are the message for the user. The fixture makes a temporary directory with
// two input files and a subdirectory, and the helpers add files and symbolic links to it. Each
// test passes OutputPathProblem a candidate name and the list of files being read, then compares
// the answer with the text from the string library. Names are judged by the file they reach, so
// links, dotted paths and raw bytes all matter.
class OutputPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(
                StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
        ASSERT_TRUE(dir_.isValid());
        kvt_ = file("A.KVT");
        hx4_ = file("A.HX4");
        ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QString file(const char* name) {
        QFile f(path(name));
        // EXPECT, not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns the name.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[x]\r\n");
        return f.fileName();
    }
    // The target is stored as given, and a relative one is resolved from the directory that holds
    // the link. So "../A.HX4" in sub/up.pdf reaches the A.HX4 beside sub.
    void link(const char* target, const char* name) {
        ASSERT_EQ(::symlink(target, QFile::encodeName(path(name)).constData()), 0) << name;
    }
    QTemporaryDir dir_;
    QString kvt_, hx4_;
};

TEST_F(OutputPathTest, FilesReadAreRefusedByEveryNameThatReachesThem) {
    link("A.KVT", "to-kvt.pdf");
    link("to-kvt.pdf", "chain.pdf");
    link("../A.HX4", "sub/up.pdf");
    // A hard link has no target to follow; only the identity of the file shows that hard.pdf and
    // A.HX4 are the same.
    ASSERT_EQ(::link(QFile::encodeName(hx4_).constData(),
                     QFile::encodeName(path("hard.pdf")).constData()),
              0);
    // The data file a common file names but that is not there yet: a link to it is refused too.
    link("GONE.HX4", "to-gone.pdf");
    link("ELSEWHERE.pdf", "dangling.pdf");
    const QString gone = path("GONE.HX4");
    // The empty entry stands for a file name that is not set and must not match any output.
    const QStringList reads = {kvt_, hx4_, gone, QString()};
    struct Case {
        QString out;
        QString reached;  // the read file named in the message; empty: may be written
    };
    // The last four may be written: a dangling link to a name that is not read, a new name, a file
    // that shares just its base name with an input, and an existing ordinary file.
    const Case cases[] = {
        {kvt_, kvt_},
        {path("sub/../A.KVT"), kvt_},
        {path("./A.HX4"), hx4_},
        {path("to-kvt.pdf"), kvt_},
        {path("chain.pdf"), kvt_},
        {path("sub/up.pdf"), hx4_},
        {path("hard.pdf"), hx4_},
        {gone, gone},
        {path("to-gone.pdf"), gone},
        {path("dangling.pdf"), QString()},
        {path("new.pdf"), QString()},
        {path("sub/A.KVT"), QString()},
        {file("old.pdf"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        const QString problem = OutputPathProblem(c.out, reads);
        if (c.reached.isEmpty())
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_EQ(problem, DllLoadString(23100).replace(QStringLiteral("%s"), c.reached));
    }
}

TEST_F(OutputPathTest, OnlyRegularFilesOrNewNamesMayBeWritten) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    link("pipe", "to-pipe.pdf");
    link("sub", "to-sub.pdf");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sock = QFile::encodeName(path("sock"));
    // Strictly less leaves room for the closing zero, which the zeroed addr supplies.
    ASSERT_LT(size_t(sock.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sock.constData(), size_t(sock.size()));
    // Binding creates the socket's entry in the directory, and closing the descriptor does not
    // remove it, so the name is still there for the check.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(s);
    for (const QString& out : {path("pipe"), path("to-pipe.pdf"), path("sub"), path("to-sub.pdf"),
                               path("sock"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(out.toStdString());
        // The reads list is empty, so the refusal comes from the kind of file alone.
        EXPECT_EQ(OutputPathProblem(out, {}), DllLoadString(23101));
    }
}

TEST_F(OutputPathTest, NamesThatAreNotUtf8AreComparedByTheirBytes) {
    // The two names differ in one byte, and neither is valid UTF-8. If both bytes were decoded to
    // the same replacement character, the names would compare equal and the second check would
    // refuse a file that is not read.
    const QByteArray latin1 = QFile::encodeName(dir_.path()) + "/caf\xe9.KVT";
    const QByteArray other = QFile::encodeName(dir_.path()) + "/caf\xe8.KVT";
    for (const QByteArray& name : {latin1, other}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    const QString read = PathFromNative(latin1);
    EXPECT_FALSE(OutputPathProblem(read, {read}).isEmpty());
    EXPECT_TRUE(OutputPathProblem(PathFromNative(other), {read}).isEmpty());
    // QTemporaryDir cannot remove names it cannot spell.
    for (const QByteArray& name : {latin1, other}) ::unlink(name.constData());
}

}  // namespace
