#include "support/Cp1252.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "support/DllLoadString.h"
#include "support/NativePath.h"

namespace quillon {

namespace {

// Code points of the bytes 0x80..0x9F. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same value, so every byte survives a
// round trip unchanged.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

int EncodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c) return 0x80 + i;
    }
    return -1;
}

}  // namespace

QString FromCp1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const unsigned char b = s[i];
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray ToCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    const QChar* s = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            ++i;  // one character outside the code page, one "?"
            out.append('?');
            continue;
        }
        const int b = EncodeChar(c);
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

namespace {

const QByteArray& Utf8Mark() {
    static const QByteArray mark("\xEF\xBB\xBF");
    return mark;
}

// The text of bytes that are valid UTF-8 (overlong forms, encoded surrogates and a sequence cut
// off at the end are not), or false. The caller has dealt with the byte-order mark: a second one
// is a character of the text.
bool DecodeUtf8(QByteArrayView bytes, QString& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool HasHighByte(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

QString DecodeText(const QByteArray& bytes, TextEncoding* encoding) {
    if (encoding) *encoding = TextEncoding::Cp1252;
    QString text;
    if (bytes.startsWith(Utf8Mark())) {
        const QByteArrayView rest = QByteArrayView(bytes).sliced(Utf8Mark().size());
        if (DecodeUtf8(rest, text)) {
            if (encoding) *encoding = TextEncoding::Utf8Bom;
            return text;
        }
        // A mark before bytes that are not UTF-8: the mark is dropped, the rest is the code page.
        return FromCp1252(rest.toByteArray());
    }
    if (HasHighByte(bytes) && DecodeUtf8(bytes, text)) {
        if (encoding) *encoding = TextEncoding::Utf8;
        return text;
    }
    return FromCp1252(bytes);
}

QByteArray EncodeText(const QString& text, TextEncoding encoding, TextEncoding* used) {
    QByteArray bytes;
    switch (encoding) {
    case TextEncoding::Cp1252: bytes = ToCp1252(text); break;
    case TextEncoding::Utf8: bytes = text.toUtf8(); break;
    case TextEncoding::Utf8Bom: bytes = Utf8Mark() + text.toUtf8(); break;
    }
    if (used) *used = encoding;
    if (encoding == TextEncoding::Utf8Bom || DecodeText(bytes) == text) return bytes;
    // The text would not read back as it is: UTF-8 with the mark keeps every character. When not
    // even that does (a broken surrogate pair), the encoding that was asked for stays.
    QByteArray marked = Utf8Mark() + text.toUtf8();
    if (DecodeText(marked) != text) return bytes;
    if (used) *used = TextEncoding::Utf8Bom;
    return marked;
}

namespace {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// read(2) until the end of the file or until more than maxSize bytes were read.
bool ReadAll(int fd, qint64 expected, qint64 maxSize, QByteArray& bytes, int& err) {
    bytes.resize(qsizetype(std::min(expected, maxSize) + 1));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxSize) break;
            bytes.resize(qsizetype(std::min<qint64>(got * 2 + 4096, maxSize + 1)));
        }
        const ssize_t r = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (r < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (r == 0) break;
        got += r;
    }
    bytes.truncate(qsizetype(got));
    return true;
}

}  // namespace

FileReadStatus ReadFileBytes(const QString& path, qint64 maxSize, QByteArray& bytes,
                             QString* reason) {
    bytes.clear();
    if (reason) reason->clear();
    const auto refuse = [&](FileReadStatus s, int err) {
        if (reason && err) *reason = SystemReason(err);
        bytes.clear();
        return s;
    };
    const QByteArray native = NativePath(path);
    if (native.isEmpty()) return FileReadStatus::Missing;
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        const int err = errno;
        return err == ENOENT || err == ENOTDIR ? FileReadStatus::Missing
                                               : refuse(FileReadStatus::Unreadable, err);
    }
    // A pipe or device is never opened: opening could block, and reading might never end.
    if (!S_ISREG(st.st_mode)) return FileReadStatus::NotRegular;
    if (st.st_size > maxSize) return FileReadStatus::TooLarge;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse(FileReadStatus::Unreadable, errno);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    // The name may have been pointed at something else since the check above.
    if (::fstat(fd, &st) != 0) return refuse(FileReadStatus::Unreadable, errno);
    if (!S_ISREG(st.st_mode)) return FileReadStatus::NotRegular;
    if (st.st_size > maxSize) return FileReadStatus::TooLarge;
    try {
        int err = 0;
        if (!ReadAll(fd, qint64(st.st_size), maxSize, bytes, err))
            return refuse(FileReadStatus::Unreadable, err);
    } catch (const std::bad_alloc&) {
        return refuse(FileReadStatus::OutOfMemory, 0);
    }
    if (bytes.size() > maxSize) return refuse(FileReadStatus::TooLarge, 0);  // it grew meanwhile
    return FileReadStatus::Ok;
}

bool ReadTextFile(const QString& path, QString& text, TextEncoding* encoding) {
    text.clear();
    if (encoding) *encoding = TextEncoding::Cp1252;
    QByteArray bytes;
    if (ReadFileBytes(path, std::numeric_limits<qsizetype>::max() / 2, bytes) != FileReadStatus::Ok)
        return false;
    text = DecodeText(bytes, encoding);
    return true;
}

namespace {

// The name a save replaces: the target of a symbolic link, so that the link stays a link.
QByteArray SaveTarget(const QByteArray& native) {
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return native;
    const QByteArray target = RealNativePath(native);
    return target.isEmpty() ? native : target;  // a dangling link is replaced by the file
}

bool WriteAllBytes(int fd, const QByteArray& bytes, int& err) {
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, size_t(left));
        if (w < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += w;
        left -= w;
    }
    return true;
}

}  // namespace

// Written with the system calls rather than QSaveFile: QSaveFile cannot name a file whose name is
// not valid UTF-8, and the system's error number is the reason the user is shown.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(DllLoadString(23010));
    const QByteArray target = SaveTarget(NativePath(path));

    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    // A file marked read-only is not replaced: renaming a new file over it would defeat the mark.
    // Mode bits only: the access test always passes for the superuser.
    if (exists && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return fail(DllLoadString(23011));

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0    ? QByteArray(".")
                           : slash == 0 ? QByteArray("/")
                                        : target.left(slash);
    const QByteArray base = slash < 0 ? target : target.mid(slash + 1);
    QByteArray temp = dir + "/." + base + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(SystemReason(errno));

    int err = 0;
    bool ok = WriteAllBytes(fd, bytes, err);
    if (ok) {
        // The new file gets the old one's permissions, or the usual ones of a new file.
        mode_t mode = 0;
        if (exists) {
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::fchmod(fd, mode) != 0) {
            err = errno;
            ok = false;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return fail(SystemReason(err));
    }
    if (error) error->clear();
    return true;
}

}  // namespace quillon
