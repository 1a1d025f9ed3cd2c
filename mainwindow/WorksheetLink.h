#pragma once
// The main window's side of the worksheet, its frame window and the magnifier: what a mode
// switch, the transparency sliders, the runtime texts and the settings file do to them, and
// the services the worksheet and its frame window call back in the main window (the
// magnifier's calls back come with the toolbar's link).

#include <cstdint>

class INIFile;

#include "mainwindow/ModeRules.h"
#include "core/SettingsOptions.h"

// Registers the main window with the worksheet's layer.
void RegisterWorksheetLink();

bool WorksheetIsMaxSized();
void WorksheetSetBackColor(std::uint32_t colour);
// The worksheet's click-through and visibility and the frame window, as the mode wants them.
void ApplyWorksheetMode(const ModeView& view);
void WorksheetSetClickAlpha(std::int32_t alpha);
void WorksheetSetAlpha(std::int32_t alpha);
// The frame window back around a maximised worksheet.
void FrameShowNormal();
void LensSetMode(AppMode mode);
// The frame window's caption (this loads it, and it loads the worksheet).
void WorksheetSetRuntimeTexts();
// The keys of "Options" that the worksheet and the magnifier own, as they hold them now.
void CollectWorksheetOptions(SettingsOptions& options);
// The magnifier's keys of "Options" as it holds them, each where it stands in the file.
void WriteLensOptions(INIFile& ini);
// The frame window and the worksheet with its cross-hair, in that order.
void UnloadWorksheetForms();
