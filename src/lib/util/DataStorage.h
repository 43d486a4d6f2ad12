#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QTemporaryDir;

// The storage directories of the device and the one routine that writes a file. There is one
// instance, made by init(); until then the directory accessors give empty paths.
class DataStorage
{
public:
    // What init() reads of the device; the composition root sets it from the device profile.
    // `root`, when not empty, holds all four directories (the --data-dir option and tests).
    static void configure(const QString &osDescription, const QString &runtimeVersion, const QString &root = {});

    static DataStorage *init();
    // Forgets the instance so that the next init() chooses again (tests).
    static void reset();

    static QString filePublic();
    static QString filePrivate();
    static QString fileCache();
    static QString fileTemp();
    static QString osWord();
    static QString versionWord();

    // The text before its first space; the whole text when there is none or it leads.
    static QString returnFirstWord(const QString &text);

    // Replaces the file's contents through SafeFileWriter: a QString as UTF-8 (no byte-order
    // mark), a QByteArray as it is, anything else as an empty file. Every file the app writes
    // goes through here; on any failure the old contents stay whole and the answer is false.
    // Callers may ignore the answer; nothing is reported.
    static bool writeData(const QString &file, const QVariant &data);

    enum class WriteOutcome { Written, StorageFull, Failed };
    // writeData that tells why it failed: StorageFull when the file's storage has less room
    // left than the data needs, Failed for every other reason (a read-only or missing
    // directory, a name that is not a file of its own).
    static WriteOutcome writeFile(const QString &file, const QVariant &data);

    // Removes what interrupted writes of `file` left beside it: the temporary files
    // "<name>.XXXXXX" of a write that was killed before its rename. Only regular files of
    // exactly that form go; anything else in the directory stays.
    static void removeStaleTemporaries(const QString &file);

    ~DataStorage();

private:
    DataStorage();
    void chooseDirectories();

    QString m_osWord;
    QString m_versionWord;
    QString m_public;
    QString m_private;
    QString m_cache;
    QString m_temp;
    std::unique_ptr<QTemporaryDir> m_tempDir;
};
