/*
 * Keeps the drive mapping in one group of an INI file: reading turns one-letter keys into drives,
 * and saving replaces the whole group. An empty path stands for having no settings file, so
 * nothing is read and saving reports failure.
 */
#include "platform/qt_saved_drives.h"

#include "platform/user_dirs.h"

#include <QSettings>
#include <QString>
#include <cctype>

namespace tavu {

namespace {

constexpr const char* group = "drives";

QString qtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

std::filesystem::path userSettingsFile()
{
    const std::filesystem::path dir = userConfigDirectory();
    return dir.empty() ? dir : dir / "tavu.conf";
}

std::vector<SavedDrive> readSavedDrives(const std::filesystem::path& settingsFile)
{
    std::vector<SavedDrive> saved;
    if (settingsFile.empty())
        return saved;
    QSettings settings(qtPath(settingsFile), QSettings::IniFormat);
    settings.beginGroup(group);
    for (const QString& key : settings.childKeys()) {
        const QByteArray letter = key.toLatin1();
        const QString directory = settings.value(key).toString();
        // Other keys are skipped, not treated as errors. The casts keep negative char values out
        // of isalpha and toupper; a key "c" becomes drive 'C'.
        if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])) ||
            directory.isEmpty())
            continue;
        saved.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0]))),
                         std::filesystem::path(directory.toStdString())});
    }
    return saved;
}

bool saveDrives(const std::filesystem::path& settingsFile, const DriveMap& drives)
{
    if (settingsFile.empty())
        return false;
    QSettings settings(qtPath(settingsFile), QSettings::IniFormat);
    // Drops the letters that are no longer mapped. It comes before beginGroup because key names
    // are relative to the open group.
    settings.remove(group);
    settings.beginGroup(group);
    for (char letter : drives.letters())
        settings.setValue(QString(QChar::fromLatin1(letter)),
                          qtPath(drives.directoryOf(letter).value_or(std::filesystem::path())));
    settings.endGroup();
    // Writes now, so that status() can tell of a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace tavu
