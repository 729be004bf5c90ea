#pragma once

#include "core/ClosableFile.h"
#include "core/Exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

// The program's one text file object: every record file is read and the temporary file of a
// save is written through it, one file at a time. The window owns it and hands it to the error
// handling, which closes it when an error interrupts the operation that had it open.
//
// Every line written ends in CR LF. Reading takes LF or CR LF as a line's end; a last line
// without one is a line too. Failed file operations raise EInOutError with the number of the
// cause (2 file not found, 5 access denied, 101 disk write error, 103 file not open, ...).
class SharedTextFile : public ClosableFile {
public:
    // The longest line read whole. No line the program writes comes near it (a coded line of
    // the longest plain line has about 100,000 letters); a longer one is reported as such once
    // the limit is passed, without reading on, so that a damaged file cannot fill the memory or
    // hold the reader up.
    static constexpr qsizetype MaxLineLength = 1 << 20;

    SharedTextFile() = default;
    SharedTextFile(const SharedTextFile&) = delete;
    SharedTextFile& operator=(const SharedTextFile&) = delete;
    ~SharedTextFile() override;

    // The largest file read: a record of the longest lines the format allows stays far below
    // it. A larger file is refused by its size before a byte of it is read.
    static constexpr qint64 MaxFileSize = qint64(32) << 20;

    // Opens an existing file for reading, at its start. A file still open is closed first.
    // Only a regular file (or a link to one) of at most MaxFileSize bytes is opened: the open
    // itself never waits (a pipe or a device under the name raises NotARegularFile at once)
    // and a larger file raises FileTooLarge.
    void openRead(const QString& fileName);
    // Creates the file, or empties an existing one, for writing.
    void openWrite(const QString& fileName);
    // Creates the file new for writing: false, with nothing opened, when anything at all
    // already stands under the name (a file, a folder, a link, even one that leads nowhere).
    // The file is never reached through a link and never shared with an existing file.
    bool createNew(const QString& fileName);
    // Writes what is buffered and makes the system put the file's content on the disk itself,
    // so that a rename that follows cannot leave a name without its content after a power loss.
    void sync();

    bool isOpen() const override { return m_file.isOpen(); }
    QString fileName() const { return m_file.fileName(); }
    // Closes the file, writing out what is still buffered. The file counts as closed even when
    // that fails (the failure is raised).
    void close() override;

    enum class ReadResult {
        Line,    // line holds the next line without its line end
        TooLong, // the next line is longer than MaxLineLength; the file is left inside it
        End,     // no more lines
    };
    // Reads the next line. The buffer is reused from call to call.
    ReadResult readLine(QByteArray& line);

    // Writes the text (whose characters are written as UTF-8) followed by CR LF.
    void writeLine(QStringView text);

private:
    void open(const QString& fileName, QIODevice::OpenMode mode, InOut::Operation operation);

    QFile m_file;
};
