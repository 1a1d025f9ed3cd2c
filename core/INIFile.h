#pragma once
// Access to one INI file: its path, a current section, typed values with a default, the list
// of its sections, deleting the file and making its folder. Nothing here fails loudly: every
// failure replaces LastError, which the caller shows once with ShowLastError.
//
// Numbers are stored as the program has always stored them: "." as the decimal point whatever
// the locale, and a blank in place of the sign of a value that is not negative ("Left= 120").

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/Profile.h"

class INIFile {
 public:
  INIFile() = default;
  // An open batch is written out.
  ~INIFile();
  INIFile(const INIFile&) = delete;
  INIFile& operator=(const INIFile&) = delete;

  const QString& Path() const { return path_; }
  // Stores the path, clears LastError and reads the section list again. An open batch is
  // written to the old path first; if that fails, its message is kept in LastError.
  void setPath(const QString& newPath);

  const QString& CurrentSection() const { return currentSection_; }
  void setCurrentSection(const QString& newSection) { currentSection_ = newSection; }

  const QString& LastError() const { return lastError_; }
  void setLastError(const QString& newLastError) { lastError_ = newLastError; }

  void Delete();
  void CreateFolderPath();
  // Shows a pending LastError once (critical message box titled with the program's title),
  // clears it and returns true; returns false when there is none.
  bool ShowLastError();

  QString StringValue(const QString& name, const QString& defaultValue);
  // The same for a text that may rightly be empty: a key present with an empty value reads
  // as "" and is no failure; a missing key gives the default.
  QString OptionalStringValue(const QString& name, const QString& defaultValue);
  void setStringValue(const QString& name, const QString& defaultValue, const QString& newValue);
  // The text that reading gives back after setStringValue wrote this one (blanks around it
  // dropped, line breaks made blanks, cut to the longest value a read returns). A value kept
  // in this form compares equal to its own line of the file.
  static QString ReadBackText(const QString& text);
  double DoubleValue(const QString& name, double defaultValue);
  void setDoubleValue(const QString& name, double defaultValue, double newValue);
  std::int32_t LongValue(const QString& name, std::int32_t defaultValue);
  void setLongValue(const QString& name, std::int32_t defaultValue, std::int32_t newValue);

  std::int32_t SectionMax() const { return static_cast<std::int32_t>(sectionNames_.size()) - 1; }
  QString SectionName(std::int32_t index) const;

  // Grouping: between BeginBatch and the matching EndBatch, reads and writes (and Delete) work
  // on the file's text in memory; the outermost EndBatch replaces the file in one atomic step
  // (or deletes it, when it was deleted and nothing was written since). Batches nest. EndBatch
  // returns false when the replacement failed; LastError then holds the save message.
  void BeginBatch();
  bool EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }

  // A batch for the life of a scope; written out at the latest when the scope ends.
  class Batch {
   public:
    explicit Batch(INIFile& ini) : ini_(&ini) { ini_->BeginBatch(); }
    ~Batch() { Commit(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    bool Commit() {
      if (ini_ == nullptr) return true;
      INIFile* ini = std::exchange(ini_, nullptr);
      return ini->EndBatch();
    }

   private:
    INIFile* ini_;
  };

  // The number texts of the file format, shared with whoever reads or writes such files.
  static QString FormatNumber(double value);
  // The leading number of the text, read as the original runtime's Val does: blanks, tabs and
  // line feeds are skipped, then an optional sign, digits with "." as the decimal point and an
  // optional exponent; anything else ends the number, and no number at all reads as 0. A
  // value beyond the Double range is clamped to it.
  static double ReadNumber(const QString& text);

 private:
  bool IsReady() const { return !path_.isEmpty() && !currentSection_.isEmpty(); }
  void ReadSectionNames();
  QString Message(std::int32_t id, const char* english) const;
  platform::ProfileText& BatchText();
  // The key's text in the current section, from the batch when one is open, else from the
  // file; `defaultValue` when the key is missing; nothing (and a load error) when the file
  // cannot be read.
  std::optional<QString> ReadString(const QString& name, const QString& defaultValue);
  bool Flush();

  QString path_;
  QString currentSection_;
  QString lastError_;
  QStringList sectionNames_{QString()};

  int batchDepth_ = 0;
  platform::ProfileText batchText_;
  platform::ProfileReadStatus batchStatus_ = platform::ProfileReadStatus::Missing;
  bool batchLoaded_ = false;
  bool batchDirty_ = false;
  bool batchDeleted_ = false;
};
