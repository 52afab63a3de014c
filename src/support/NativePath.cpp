/*
 * Converts file names between the file system's bytes and QString without loss, and asks the
 * system about paths by their native names. PathFromNative decodes what is valid UTF-8 and stores
 * each other byte as a lone low surrogate, which NativePath turns back into that byte. The checks
 * on files and folders convert with NativePath before their system call, so a name that is not
 * valid UTF-8 still reaches its file.
 */
#include "support/NativePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/DllLoadString.h"

namespace quillon {

namespace {

// Length of the valid UTF-8 sequence at s[i] (its code point in *cp), or 0 when the bytes there
// are no valid sequence (overlong forms, surrogates and code points above U+10FFFF included).
int Utf8Sequence(const unsigned char* s, qsizetype i, qsizetype n, char32_t* cp) {
    const unsigned char b = s[i];
    if (b < 0x80) {
        *cp = b;
        return 1;
    }
    int len = 0;
    char32_t c = 0;
    // The smallest code point that needs this length, which is how overlong forms are caught: C0
    // AF decodes to 0x2F, below 0x80, and is refused.
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
        len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input is invalid; without this test the loop would
    // read past n.
    if (i + len > n) return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char t = s[i + k];
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *cp = c;
    return len;
}

void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

}  // namespace

QString PathFromNative(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const int len = Utf8Sequence(s, i, n, &cp);
        if (len == 0) {
            // ASCII always decodes, so only bytes from 0x80 up get here and the result lies in
            // U+DC80 to U+DCFF: E9 becomes U+DCE9. Just one byte is skipped, so a valid sequence
            // starting at the next byte is still found.
            out.append(QChar(char16_t(0xDC00 + s[i])));  // a byte that is no UTF-8: kept as is
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

QByteArray NativePath(const QString& path) {
    QByteArray out;
    out.reserve(path.size());
    const QChar* s = path.constData();
    for (qsizetype i = 0, n = path.size(); i < n; ++i) {
        const char16_t c = s[i].unicode();
        // A real pair is consumed whole, because its low half can look like a kept byte: U+1F480
        // is D83D DC80, and DC80 alone would be written as the byte 80.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(c, s[i + 1].unicode()));
            ++i;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            out.append(char(c - 0xDC00));  // a byte kept by PathFromNative
        } else if (QChar::isSurrogate(c)) {
            AppendUtf8(out, 0xFFFD);  // a broken pair, as Qt writes it
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

QString CurrentDirectory() {
    // Given a null buffer, getcwd allocates the result itself, hence the free below.
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return QStringLiteral(".");
    const QString dir = PathFromNative(QByteArray(cwd));
    std::free(cwd);
    return dir;
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(NativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString DirectoryWriteReason(const QString& dir) {
    const QByteArray native = NativePath(dir.isEmpty() ? QStringLiteral(".") : dir);
    // Making a file in a folder takes both write and search permission on it. The reason must be
    // fetched before another call can change errno.
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return DllLoadString(23014);
}

QByteArray RealNativePath(const QByteArray& native, int* error) {
    // Fails when the last part of the name does not exist, so an empty result is normal for a file
    // not made yet. On success *error is left untouched.
    char* real = ::realpath(native.constData(), nullptr);
    if (!real) {
        if (error) *error = errno;
        return QByteArray();
    }
    QByteArray r(real);
    std::free(real);
    return r;
}

}  // namespace quillon
