#pragma once
// Tells every form and control that shows texts from the string table that the language has
// changed, so that it sets its texts again. One shared instance:
// MlStringModule::GetLanguageSupport().

#include <cstdint>

#include "platform/Event.h"

class LanguageSupport {
 public:
  LanguageSupport() = default;
  LanguageSupport(const LanguageSupport&) = delete;
  LanguageSupport& operator=(const LanguageSupport&) = delete;

  // Selects the language first, then raises LanguageChange; returns once every subscriber's
  // handler has run, so each of them already sees the new language.
  void ChangeLanguage(std::int32_t LanguageID);

  // Subscribers hold the shared instance as `LangSup` and handle this in
  // LangSup_LanguageChange.
  platform::Event<> LanguageChange;
};
