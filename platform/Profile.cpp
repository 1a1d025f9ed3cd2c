#include "platform/Profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/Files.h"

namespace platform {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes map to
// the C1 controls of the same value, as Windows itself decodes them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWindows1252(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
  }
  return text;
}

// The text's bytes in Windows-1252, or nothing when a character has no byte there.
std::optional<QByteArray> EncodeWindows1252(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes.append(static_cast<char>(c));
      continue;
    }
    const char16_t* high = std::find(std::begin(kCp1252High), std::end(kCp1252High), c);
    if (high == std::end(kCp1252High)) return std::nullopt;
    bytes.append(static_cast<char>(0x80 + (high - std::begin(kCp1252High))));
  }
  return bytes;
}

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// In a matching pair of double or single quotes.
bool IsQuoted(const QString& value) {
  return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
         value.back() == value.front();
}

bool IsBlankChar(QChar c) {
  return c == u' ' || c == u'\t';
}

QString TrimBlanks(const QString& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && IsBlankChar(s[begin])) ++begin;
  while (end > begin && IsBlankChar(s[end - 1])) --end;
  return s.mid(begin, end - begin);
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString OneLine(QString s) {
  s.replace(u'\r', u' ');
  s.replace(u'\n', u' ');
  return s;
}

QString CutTo(const QString& s, std::int32_t maxChars) {
  if (maxChars <= 0) return QString();
  if (s.size() <= maxChars) return s;
  qsizetype n = maxChars;
  // Never leave half of a surrogate pair at the end.
  if (s[n - 1].isHighSurrogate()) --n;
  return s.left(n);
}

ProfileReplaceGate& ReplaceGate() {
  static ProfileReplaceGate gate;
  return gate;
}

bool WriteAll(int fd, const QByteArray& data) {
  const char* p = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArray(".");
  if (slash == 0) return QByteArray("/");
  return path.left(slash);
}

// Follows symbolic links to the file a write must replace: the link stays a link, and a link
// whose target is missing creates that target. False for a loop of links or an unreadable link.
bool ResolveLinks(const QByteArray& path, QByteArray& target) {
  target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(target.constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    if (!S_ISLNK(st.st_mode)) return true;
    QByteArray next(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.constData(), next.data(), static_cast<size_t>(next.size()));
    if (n <= 0 || n >= next.size()) return false;
    next.truncate(n);
    target = next.startsWith('/') ? next : FolderOf(target) + '/' + next;
  }
  return false;
}

bool& NamedTemporariesOnly() {
  static bool named = false;
  return named;
}

// Temporary files are named ".<target>.kvtmp-" and six letters or digits. A writer holds a
// lock on its temporary file for as long as it works on it; one without a lock was left by a
// write that was killed.
const QByteArray kTempMarker = QByteArrayLiteral(".kvtmp-");
constexpr qsizetype kTempSuffix = 6;

bool IsTemporaryOf(const QByteArray& entry, const QByteArray& name) {
  const QByteArray prefix = '.' + name + kTempMarker;
  if (entry.size() != prefix.size() + kTempSuffix || !entry.startsWith(prefix)) return false;
  for (qsizetype i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

QByteArray NewTemporaryName(const QByteArray& name) {
  static const char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[kTempSuffix] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // No entropy at hand: the name only has to differ from its neighbours', and O_EXCL checks.
    static unsigned calls = 0;
    auto seed = static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)) ^
                (++calls * 2654435761u);
    for (unsigned char& r : random) r = static_cast<unsigned char>(::rand_r(&seed));
  }
  QByteArray result = '.' + name + kTempMarker;
  for (const unsigned char r : random) result += kAlphabet[r % (sizeof kAlphabet - 1)];
  return result;
}

void RemoveStaleTemporaries(int dir, const QByteArray& name) {
  const int listFd = ::dup(dir);
  if (listFd < 0) return;
  DIR* list = ::fdopendir(listFd);
  if (list == nullptr) {
    ::close(listFd);
    return;
  }
  std::vector<QByteArray> stale;
  while (const dirent* entry = ::readdir(list)) {
    const QByteArray entryName(entry->d_name);
    if (IsTemporaryOf(entryName, name)) stale.push_back(entryName);
  }
  ::closedir(list);
  for (const QByteArray& entry : stale) {
    const int fd = ::openat(dir, entry.constData(),
                            O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    // Only our own regular files, and only those no running writer holds.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dir, entry.constData(), 0);
    }
    ::close(fd);
  }
}

struct TemporaryFile {
  int fd = -1;
  QByteArray name;  // its name in the folder; empty while it has none
};

// The new content goes first into a file without a name, so that a write killed at any moment
// before the rename leaves nothing behind. A file system without such files gets a named one.
TemporaryFile CreateTemporary(int dir, const QByteArray& name, mode_t mode) {
  TemporaryFile temp;
  if (!NamedTemporariesOnly()) {
    temp.fd = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  }
  for (int attempt = 0; temp.fd < 0 && attempt < 100; ++attempt) {
    const QByteArray candidate = NewTemporaryName(name);
    temp.fd = ::openat(dir, candidate.constData(),
                       O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, mode);
    if (temp.fd >= 0) {
      temp.name = candidate;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (temp.fd >= 0) (void)::flock(temp.fd, LOCK_EX);
  return temp;
}

// Gives the finished unnamed file its temporary name in the folder.
bool LinkTemporary(int dir, const QByteArray& name, TemporaryFile& temp) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(temp.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray candidate = NewTemporaryName(name);
    if (::linkat(AT_FDCWD, self.constData(), dir, candidate.constData(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno != EEXIST &&
         ::linkat(temp.fd, "", dir, candidate.constData(), AT_EMPTY_PATH) == 0)) {
      temp.name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Reading key by key would parse the file again for every key; the parse of the same bytes
// is kept instead. Comparing the bytes themselves (rather than times, whose granularity lets
// a quick rewrite of the same size go unseen) keeps this exact.
struct CacheEntry {
  QString path;
  QByteArray bytes;
  std::shared_ptr<const ProfileText> text;
};

constexpr std::size_t kCacheSize = 4;  // the settings file, the tool set, the autosave file

std::vector<CacheEntry>& Cache() {
  static std::vector<CacheEntry> cache;
  return cache;
}

void Remember(const QString& path, const QByteArray& bytes,
              std::shared_ptr<const ProfileText> text) {
  auto& cache = Cache();
  std::erase_if(cache, [&](const CacheEntry& e) { return e.path == path; });
  if (cache.size() >= kCacheSize) cache.erase(cache.begin());
  cache.push_back(CacheEntry{path, bytes, std::move(text)});
}

ProfileReadStatus ReadBytes(const QString& path, QByteArray& bytes) {
  bytes.clear();
  if (path.isEmpty()) return ProfileReadStatus::Missing;
  const QByteArray native = QFile::encodeName(path);
  // Non-blocking open: a named pipe chosen by mistake must not hang the program.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return (errno == ENOENT || errno == ENOTDIR) ? ProfileReadStatus::Missing
                                                 : ProfileReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxProfileBytes) {
    ::close(fd);
    return ProfileReadStatus::Failed;
  }
  bytes.reserve(static_cast<qsizetype>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return ProfileReadStatus::Failed;
    }
    if (n == 0) break;
    bytes.append(buffer, n);
    if (bytes.size() > MaxProfileBytes) {
      ::close(fd);
      bytes.clear();
      return ProfileReadStatus::Failed;
    }
  }
  ::close(fd);
  return ProfileReadStatus::Ok;
}

std::shared_ptr<const ProfileText> ReadShared(const QString& path, ProfileReadStatus& status) {
  QByteArray bytes;
  status = ReadBytes(path, bytes);
  if (status != ProfileReadStatus::Ok) return std::make_shared<ProfileText>();
  for (const CacheEntry& e : Cache()) {
    if (e.path == path && e.bytes == bytes) return e.text;
  }
  auto text = std::make_shared<ProfileText>(ProfileText::Parse(bytes));
  Remember(path, bytes, text);
  return text;
}

}  // namespace

ProfileText ProfileText::Parse(const QByteArray& bytes) {
  ProfileText result;
  QByteArrayView data(bytes);
  // One mark or several: the text begins after the last, and a write puts back one. Were a
  // second mark read as text, the first line would stop being what it says.
  while (data.startsWith("\xEF\xBB\xBF")) {
    result.bom_ = true;
    data = data.sliced(3);
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(data);
  if (utf8.hasError()) {
    result.bom_ = false;
    text = DecodeWindows1252(data);
  }
  if (text.isEmpty()) return result;
  const QStringList pieces = text.split(u'\n');
  const qsizetype count = text.endsWith(u'\n') ? pieces.size() - 1 : pieces.size();
  result.lines_.reserve(static_cast<std::size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    QString line = pieces[i];
    if (line.endsWith(u'\r')) line.chop(1);
    // A carriage return that ends no line reads as the blank that a write would make of it.
    line.replace(u'\r', u' ');
    result.lines_.push_back(Classify(std::move(line)));
  }
  return result;
}

QByteArray ProfileText::Serialize() const {
  QString text;
  for (const Line& line : lines_) {
    text += line.text;
    text += QStringLiteral("\r\n");
  }
  // The Windows copies of the program read and write their files in the Windows code page.
  // A text that has no bytes there, or whose bytes would read back as UTF-8, goes out as
  // UTF-8 instead: nothing is lost, and the reader tells the two apart.
  if (!bom_) {
    if (std::optional<QByteArray> ansi = EncodeWindows1252(text)) {
      if (IsAscii(*ansi)) return *ansi;
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString decoded = utf8(*ansi);  // decodes only when converted
      if (utf8.hasError()) return *ansi;
    }
  }
  QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  QByteArray bytes = utf8(text);
  if (bom_) bytes.prepend("\xEF\xBB\xBF");
  return bytes;
}

ProfileText::Line ProfileText::Classify(QString text) {
  Line line;
  const QString trimmed = TrimBlanks(text);
  if (trimmed.startsWith(u'[')) {
    const qsizetype close = trimmed.indexOf(u']');
    line.kind = Kind::Section;
    line.name = TrimBlanks(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1));
  } else if (!trimmed.startsWith(u';')) {
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq > 0) {
      line.name = TrimBlanks(trimmed.left(eq));
      if (!line.name.isEmpty()) line.kind = Kind::Key;
    }
  }
  line.text = std::move(text);
  return line;
}

std::ptrdiff_t ProfileText::FindSection(const QString& section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && SameName(lines_[i].name, section)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

std::size_t ProfileText::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

std::optional<QString> ProfileText::Value(const QString& section, const QString& key) const {
  const std::ptrdiff_t s = FindSection(section);
  if (s < 0) return std::nullopt;
  const std::size_t end = SectionEnd(static_cast<std::size_t>(s));
  for (std::size_t i = static_cast<std::size_t>(s) + 1; i < end; ++i) {
    const Line& line = lines_[i];
    if (line.kind != Kind::Key || !SameName(line.name, key)) continue;
    QString value = TrimBlanks(line.text.mid(line.text.indexOf(u'=') + 1));
    if (IsQuoted(value)) value = value.mid(1, value.size() - 2);
    return value;
  }
  return std::nullopt;
}

QStringList ProfileText::SectionNames() const {
  QStringList names;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section) names.append(line.name);
  }
  return names;
}

QStringList ProfileText::KeyNames(const QString& section) const {
  QStringList names;
  const std::ptrdiff_t s = FindSection(section);
  if (s < 0) return names;
  const std::size_t end = SectionEnd(static_cast<std::size_t>(s));
  for (std::size_t i = static_cast<std::size_t>(s) + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Key) names.append(lines_[i].name);
  }
  return names;
}

bool IsProfileSectionName(const QString& section) {
  const QString name = TrimBlanks(OneLine(section));
  return !name.isEmpty() && !name.contains(u']');
}

bool IsProfileKeyName(const QString& key) {
  const QString name = TrimBlanks(OneLine(key));
  return !name.isEmpty() && !name.contains(u'=') && !name.startsWith(u';') &&
         !name.startsWith(u'[');
}

bool ProfileText::SetValue(const QString& sectionIn, const QString& keyIn, const QString& valueIn) {
  if (!IsProfileSectionName(sectionIn) || !IsProfileKeyName(keyIn)) return false;
  const QString section = TrimBlanks(OneLine(sectionIn));
  const QString key = TrimBlanks(OneLine(keyIn));
  QString value = OneLine(valueIn);
  // Reading takes one pair of surrounding quotes off: a value that has them of its own gets
  // one more pair, so that it reads back as it was.
  if (IsQuoted(TrimBlanks(value))) value = u'"' + value + u'"';
  const std::ptrdiff_t s = FindSection(section);
  if (s < 0) {
    // A blank line before a new section keeps a file readable by hand.
    if (!lines_.empty() && !TrimBlanks(lines_.back().text).isEmpty()) {
      lines_.push_back(Classify(QString()));
    }
    lines_.push_back(Classify(u'[' + section + u']'));
    lines_.push_back(Classify(key + u'=' + value));
    return true;
  }
  const std::size_t header = static_cast<std::size_t>(s);
  const std::size_t end = SectionEnd(header);
  std::size_t lastKey = header;
  for (std::size_t i = header + 1; i < end; ++i) {
    Line& line = lines_[i];
    if (line.kind != Kind::Key) continue;
    if (SameName(line.name, key)) {
      line = Classify(line.name + u'=' + value);
      return true;
    }
    lastKey = i;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                Classify(key + u'=' + value));
  return true;
}

ProfileReadStatus ReadProfileFile(const QString& path, ProfileText& text) {
  QByteArray bytes;
  const ProfileReadStatus status = ReadBytes(path, bytes);
  text = status == ProfileReadStatus::Ok ? ProfileText::Parse(bytes) : ProfileText();
  return status;
}

bool WriteProfileFile(const QString& path, const ProfileText& text) {
  if (path.isEmpty()) return false;
  QByteArray target;
  if (!ResolveLinks(QFile::encodeName(path), target)) return false;
  const QByteArray folder = FolderOf(target);
  const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
  if (name.isEmpty()) return false;

  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  struct stat st {};
  // The folder must take new names, and an existing file must be one the user may change:
  // replacing a read-only file through its folder would undo the user's protection.
  bool ok = UserMayWrite(QFile::decodeName(folder));
  const bool exists = ok && ::fstatat(dir, name.constData(), &st, 0) == 0;
  if (ok && !exists && errno != ENOENT) ok = false;
  if (ok && exists) ok = S_ISREG(st.st_mode) && UserMayWrite(QFile::decodeName(target));
  if (!ok) {
    ::close(dir);
    return false;
  }
  mode_t mode = 0;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  RemoveStaleTemporaries(dir, name);
  TemporaryFile temp = CreateTemporary(dir, name, mode);
  ok = temp.fd >= 0 && ::fchmod(temp.fd, mode) == 0;
  if (ok && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    (void)::fchown(temp.fd, st.st_uid, st.st_gid);  // keeps the owner where we may; else ours
  }
  ok = ok && WriteAll(temp.fd, text.Serialize()) && ::fsync(temp.fd) == 0;
  // The finished content gets a name beside the target only now, just before the rename.
  ok = ok && (temp.name.isEmpty() ? LinkTemporary(dir, name, temp) : true);
  if (ok && ReplaceGate()) {
    ok = ReplaceGate()(QFile::decodeName(folder + '/' + temp.name), QFile::decodeName(target));
  }
  ok = ok && ::renameat(dir, temp.name.constData(), dir, name.constData()) == 0;
  if (!ok && !temp.name.isEmpty()) ::unlinkat(dir, temp.name.constData(), 0);
  // Closing releases the lock that told other writers this temporary file is in use.
  if (temp.fd >= 0 && ::close(temp.fd) != 0) ok = false;
  // The rename is done; some file systems cannot sync a folder, which loses nothing here.
  if (ok) (void)::fsync(dir);
  ::close(dir);
  return ok;
}

ProfileReplaceGate SetProfileReplaceGate(ProfileReplaceGate gate) {
  return std::exchange(ReplaceGate(), std::move(gate));
}

bool SetNamedTemporaryFilesOnly(bool on) {
  return std::exchange(NamedTemporariesOnly(), on);
}

QString GetProfileString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, std::int32_t maxChars,
                         ProfileReadStatus* status) {
  ProfileReadStatus read = ProfileReadStatus::Ok;
  const std::shared_ptr<const ProfileText> text = ReadShared(path, read);
  if (status) *status = read;
  return GetProfileString(*text, section, key, defaultValue, maxChars);
}

QString GetProfileString(const ProfileText& text, const QString& section, const QString& key,
                         const QString& defaultValue, std::int32_t maxChars) {
  const std::optional<QString> value = text.Value(section, key);
  return CutTo(value ? *value : defaultValue, maxChars);
}

bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value) {
  if (!IsProfileSectionName(section) || !IsProfileKeyName(key)) return false;
  ProfileReadStatus read = ProfileReadStatus::Ok;
  const std::shared_ptr<const ProfileText> old = ReadShared(path, read);
  if (read == ProfileReadStatus::Failed) return false;
  ProfileText text(*old);
  return text.SetValue(section, key, value) && WriteProfileFile(path, text);
}

QStringList GetProfileSectionNames(const QString& path, ProfileReadStatus* status) {
  ProfileReadStatus read = ProfileReadStatus::Ok;
  const std::shared_ptr<const ProfileText> text = ReadShared(path, read);
  if (status) *status = read;
  return text->SectionNames();
}

bool ProfileFileIsText(const QString& path) {
  QByteArray bytes;
  if (ReadBytes(path, bytes) != ProfileReadStatus::Ok) return true;
  return !bytes.contains('\0');
}

}  // namespace platform
