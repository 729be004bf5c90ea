#include "storage/SharedTextFile.h"

#include "core/Exceptions.h"

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_WIN)
#include <io.h>
#endif

SharedTextFile::~SharedTextFile() {
    // Nothing can be reported any more: a file left open is simply let go.
    if (m_file.isOpen())
        m_file.close();
}

void SharedTextFile::openRead(const QString& fileName) {
#if defined(Q_OS_UNIX)
    if (m_file.isOpen())
        close();
    m_file.setFileName(fileName);
    // Opened without waiting: a pipe with no writer or a device would block a plain open.
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int osError = errno;
        InOut::raise(InOut::numberFor(InOut::Operation::OpenRead, osError, QFileDevice::OpenError,
                                      fileName));
    }
    struct stat info {};
    int refused = 0;
    if (::fstat(fd, &info) != 0)
        refused =
            InOut::numberFor(InOut::Operation::OpenRead, errno, QFileDevice::OpenError, fileName);
    else if (!S_ISREG(info.st_mode))
        refused = InOut::NotARegularFile;
    else if (info.st_size > MaxFileSize)
        refused = InOut::FileTooLarge;
    if (refused == 0) {
        // A regular file never blocks; reading goes on as usual.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            refused = InOut::numberFor(InOut::Operation::OpenRead, 0, m_file.error(), fileName);
    }
    if (refused != 0) {
        if (!m_file.isOpen())
            ::close(fd);
        m_file.close();
        InOut::raise(refused);
    }
#else
    open(fileName, QIODevice::ReadOnly, InOut::Operation::OpenRead);
    if (m_file.size() > MaxFileSize) {
        m_file.close();
        InOut::raise(InOut::FileTooLarge);
    }
#endif
}

bool SharedTextFile::createNew(const QString& fileName) {
    if (m_file.isOpen())
        close();
    m_file.setFileName(fileName);
#if defined(Q_OS_UNIX)
    // O_EXCL with O_CREAT fails on any entry under the name, a link included, and never
    // follows one.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int osError = errno;
        if (osError == EEXIST)
            return false;
        InOut::raise(InOut::numberFor(InOut::Operation::OpenWrite, osError, QFileDevice::OpenError,
                                      fileName));
    }
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        InOut::raise(InOut::numberFor(InOut::Operation::OpenWrite, 0, m_file.error(), fileName));
    }
    return true;
#else
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const int osError = errno;
        if (m_file.exists() || osError == EEXIST)
            return false;
        InOut::raise(InOut::Operation::OpenWrite, m_file, osError);
    }
    return true;
#endif
}

void SharedTextFile::sync() {
    if (!m_file.isOpen() || !(m_file.openMode() & QIODevice::WriteOnly))
        InOut::raise(m_file.isOpen() ? InOut::FileNotOpenForOutput : InOut::FileNotOpen);
    errno = 0;
    if (!m_file.flush()) {
        const int osError = errno;
        InOut::raise(InOut::Operation::Write, m_file, osError);
    }
#if defined(Q_OS_UNIX)
    const int result = ::fsync(m_file.handle());
#elif defined(Q_OS_WIN)
    const int result = ::_commit(m_file.handle());
#else
    const int result = 0;
#endif
    if (result != 0)
        InOut::raise(InOut::numberFor(InOut::Operation::Write, errno, QFileDevice::WriteError,
                                      m_file.fileName()));
}

void SharedTextFile::openWrite(const QString& fileName) {
    open(fileName, QIODevice::WriteOnly | QIODevice::Truncate, InOut::Operation::OpenWrite);
}

void SharedTextFile::open(const QString& fileName, QIODevice::OpenMode mode,
                          InOut::Operation operation) {
    if (m_file.isOpen())
        close();
    m_file.setFileName(fileName);
    errno = 0;
    if (!m_file.open(mode)) {
        const int osError = errno;
        InOut::raise(operation, m_file, osError);
    }
}

void SharedTextFile::close() {
    if (!m_file.isOpen())
        return;
    bool flushed = true;
    int osError = 0;
    if (m_file.openMode() & QIODevice::WriteOnly) {
        errno = 0;
        flushed = m_file.flush();
        osError = errno;
    }
    const int number = flushed ? 0
                               : InOut::numberFor(InOut::Operation::Close, osError, m_file.error(),
                                                  m_file.fileName());
    m_file.close();
    if (number != 0)
        InOut::raise(number);
}

SharedTextFile::ReadResult SharedTextFile::readLine(QByteArray& line) {
    if (!m_file.isOpen() || !(m_file.openMode() & QIODevice::ReadOnly))
        InOut::raise(m_file.isOpen() ? InOut::FileNotOpenForInput : InOut::FileNotOpen);
    if (m_file.atEnd())
        return ReadResult::End;

    // Reads into the buffer, growing it up to the longest line read whole.
    if (line.size() < 4096)
        line.resize(4096);
    qsizetype length = 0;
    bool tooLong = false;
    for (;;) {
        errno = 0;
        const qint64 got = m_file.readLine(line.data() + length, line.size() - length);
        if (got < 0) {
            if (m_file.atEnd())
                break;
            const int osError = errno;
            InOut::raise(InOut::Operation::Read, m_file, osError);
        }
        length += got;
        if (length > 0 && line[length - 1] == '\n')
            break;
        if (m_file.atEnd())
            break;
        // The buffer filled up before the line's end. A line past the limit is not read
        // further: whoever reads the file stops at it.
        if (line.size() < MaxLineLength + 2) {
            line.resize(std::min<qsizetype>(line.size() * 2, MaxLineLength + 2));
        } else {
            tooLong = true;
            break;
        }
    }
    if (tooLong)
        return ReadResult::TooLong;
    if (length > 0 && line[length - 1] == '\n')
        --length;
    if (length > 0 && line[length - 1] == '\r')
        --length;
    if (length > MaxLineLength)
        return ReadResult::TooLong;
    line.truncate(length);
    return ReadResult::Line;
}

void SharedTextFile::writeLine(QStringView text) {
    if (!m_file.isOpen() || !(m_file.openMode() & QIODevice::WriteOnly))
        InOut::raise(m_file.isOpen() ? InOut::FileNotOpenForOutput : InOut::FileNotOpen);
    QByteArray bytes = text.toUtf8();
    bytes.append("\r\n", 2);
    errno = 0;
    if (m_file.write(bytes) != bytes.size()) {
        const int osError = errno;
        InOut::raise(InOut::Operation::Write, m_file, osError);
    }
}
