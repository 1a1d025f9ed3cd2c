#include "core/LanguageSupport.h"

#include "core/MlStringModule.h"

void LanguageSupport::ChangeLanguage(std::int32_t LanguageID) {
  MlStringModule::SetLanguage(LanguageID);
  LanguageChange.Raise();
}
