#pragma once
// INI profile files, our own reader and writer with the rules the program's files rely on:
// section and key names match in any letter case and the first match wins; a value comes back
// trimmed, with one pair of surrounding matching quotes removed (so a value that has such
// quotes of its own is written in one more pair); an existing key is replaced
// where it stands, a new key goes to the end of its section and a new section to the end of the
// file; every other line (foreign sections and keys, comments, blank lines) stays where it is.
//
// Files are written with CRLF line ends in Windows-1252, the code page of the files that the
// program's Windows copies read and write; a text with a character that code page lacks (or
// whose bytes would happen to form UTF-8) is written in UTF-8 instead, and a file read with a
// UTF-8 byte order mark keeps it (one, however many it began with). Reading accepts LF or
// CRLF, reads a carriage return that ends no line as a blank (as a write would make it), and
// takes a file whose bytes are not valid UTF-8 as Windows-1252.
//
// Every write replaces the file atomically: the new text goes to an unnamed temporary file in
// the same folder, is flushed to disk, gets a temporary name (".<file>.kvtmp-" and six letters)
// and is renamed over the old file, so a failed or interrupted write leaves the old file as it
// was. A write killed in the instant between naming and renaming leaves its temporary file,
// which the next write into that folder removes; a file system without unnamed files gets a
// named temporary file from the start. A write is refused, never carried out through the
// folder, when the file or its folder has no write permission for the user (for root too:
// root is refused where no write bit is set at all).
//
// Names the format cannot hold are refused: an empty section, a "]" in a section, an empty
// key, a "=" in a key or a key starting with ";" or "[" (names are taken trimmed).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Whether a name can be written and read back as a section or as a key.
bool IsProfileSectionName(const QString& section);
bool IsProfileKeyName(const QString& key);

// The text of one INI file in memory, line by line.
class ProfileText {
 public:
  static ProfileText Parse(const QByteArray& bytes);
  QByteArray Serialize() const;

  // The value of key in the first section of that name, or nothing when the section or the
  // key is missing. A key line without a value gives "".
  std::optional<QString> Value(const QString& section, const QString& key) const;
  // Every section header in file order, duplicates included, as the file spells them.
  QStringList SectionNames() const;
  // The keys of the first section of that name, in file order, as the file spells them.
  QStringList KeyNames(const QString& section) const;

  // Replaces the value of the first matching key of the first matching section, or adds the
  // key at the end of that section, or adds the section at the end. Line breaks in the
  // arguments become blanks so that a value can never start a line of its own. False, and
  // nothing changed, for a name the format cannot hold.
  bool SetValue(const QString& section, const QString& key, const QString& value);

  void Clear() { lines_.clear(); }
  bool IsEmpty() const { return lines_.empty(); }

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    QString text;
    Kind kind = Kind::Other;
    QString name;  // section or key name, trimmed
  };
  static Line Classify(QString text);
  // Index of the first header of that section, or -1.
  std::ptrdiff_t FindSection(const QString& section) const;
  // One past the last line of the section that starts at header.
  std::size_t SectionEnd(std::size_t header) const;

  std::vector<Line> lines_;
  bool bom_ = false;
};

enum class ProfileReadStatus {
  Ok,       // the file was read
  Missing,  // no file (or no folder) at that path: reads as an empty text
  Failed,   // the file exists but could not be read
};

// Files larger than this are refused as unreadable: no settings or tool-set file comes near
// it, and a mistaken choice of a huge file must not exhaust memory.
inline constexpr std::int64_t MaxProfileBytes = 16 * 1024 * 1024;

ProfileReadStatus ReadProfileFile(const QString& path, ProfileText& text);

// Replaces the file with the text (atomically, see above). Does not create folders. A path
// that is a symbolic link (or a chain of them) replaces the file the link points to and keeps
// the link; a link to a missing file creates that file. The old file's permissions are kept;
// a new file gets the usual ones. Returns false on any failure, a refusal included.
bool WriteProfileFile(const QString& path, const ProfileText& text);

// Test seam: called with the finished, flushed temporary file just before it would be renamed
// over the target. Returning false stops the replacement there, as an interrupted write would:
// the write fails, the temporary file is removed and the old file is untouched. Returns the
// previous gate; an empty gate lets every replacement through.
using ProfileReplaceGate = std::function<bool(const QString& tempPath, const QString& target)>;
ProfileReplaceGate SetProfileReplaceGate(ProfileReplaceGate gate);

// Test seam: true makes every write use a named temporary file from the start, as on a file
// system without unnamed ones. Returns the previous setting.
bool SetNamedTemporaryFilesOnly(bool on);

// The profile calls as the program uses them, one file access each.

// The value of key in section, or defaultValue when the file, the section or the key is
// missing; cut to maxChars characters. status (optional) tells whether the file was readable.
QString GetProfileString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, std::int32_t maxChars,
                         ProfileReadStatus* status = nullptr);
// The same lookup in a text already in memory.
QString GetProfileString(const ProfileText& text, const QString& section, const QString& key,
                         const QString& defaultValue, std::int32_t maxChars);
// Reads the file, sets the value and writes the file back. Creates the file and the section
// when they are missing, not the folder. False on failure (also when the existing file could
// not be read: it is then left alone rather than replaced by a file that lacks its content;
// and for a name the format cannot hold).
bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);
// The section names in file order; empty for a missing file.
QStringList GetProfileSectionNames(const QString& path, ProfileReadStatus* status = nullptr);
// False when the file can be read and holds a NUL byte: a picture or another binary file
// chosen by mistake, which reads as a text without sections and must not pass for one. True
// for every other file, a missing or unreadable one included (their own status tells).
bool ProfileFileIsText(const QString& path);

}  // namespace platform
