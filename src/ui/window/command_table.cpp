/*
 * Holds the menu bar and the button column as constant tables and hands them out as spans. Each
 * menu has an array of items, kMenuBar ties those arrays to their menus, and kToolButtons stands
 * by itself. The order of the rows is the order of the specs the callers receive. Object names are
 * more than labels: ExternalAppMenus finds MenuEdit, MenuOffset and ButtonEditor by them, so
 * renaming one here means changing it there as well.
 */
#include "ui/window/command_table.h"

#include <array>

namespace ms {
namespace {

// The array's length is deduced from its rows, so an item is added by adding a line. The ampersand
// marks the letter that picks the item while the menu is open, and no letter is used twice within
// this menu: Load has L, so "Loa&d Cue Sheet" takes D, and Exit has E, so "E&xport" takes X.
constexpr std::array kFileMenu{
    MenuItemSpec{Command::Open, "MenuOpen", "&Open WAV file...", "Ctrl+O"},
    MenuItemSpec{Command::Load, "MenuLoad", "&Load Cue List file...", "Ctrl+L", true},
    MenuItemSpec{Command::Save, "MenuSave", "&Save Cue List file...", "Ctrl+S"},
    MenuItemSpec{Command::LoadCueSheet, "MenuLoadCueSheet", "Loa&d Cue Sheet...", "Ctrl+Q", true},
    MenuItemSpec{Command::SaveCueSheet, "MenuSaveCueSheet", "Save Cue S&heet...", "Ctrl+H"},
    MenuItemSpec{Command::ImportCues, "MenuImportCues", "&Import cues from...", "", true},
    MenuItemSpec{Command::ExportCues, "MenuExportCues", "E&xport cues as...", ""},
    MenuItemSpec{Command::SaveTextFile, "MenuSaveTextFile", "Save &Text file...", "Ctrl+T", true},
    MenuItemSpec{Command::Print, "MenuPrint", "&Print", "Ctrl+P"},
    MenuItemSpec{Command::Exit, "MenuExit", "&Exit", "", true},
};

// The letter S is free among these items because ExternalAppMenus inserts its "&Start external
// application" submenu here, just before MenuOffset.
constexpr std::array kEditMenu{
    MenuItemSpec{Command::Read, "MenuRead", "&Read Cue List from WAV file", "Ctrl+R"},
    MenuItemSpec{Command::Write, "MenuWrite", "&Write Cue List to WAV file", "Ctrl+W"},
    MenuItemSpec{Command::CopySelection, "MenuCopySel", "&Copy selected text to clipboard", "Ctrl+C", true},
    MenuItemSpec{Command::CopyAll, "MenuCopy", "Copy text window to clipbo&ard", "Ctrl+A"},
    MenuItemSpec{Command::AddOffset, "MenuOffset", "Add &offset to Cue markers...", "", true},
    MenuItemSpec{Command::GenerateCues, "MenuGenCues", "&Generate Cues...", ""},
    MenuItemSpec{Command::DeleteCueList, "MenuDeleteCueList", "&Delete Cue List from WAV file...", "", true},
};

constexpr std::array kPreferencesMenu{
    MenuItemSpec{Command::DisplayFormat, "MenuDefineDisplayFormat", "&Display format...", ""},
    MenuItemSpec{Command::Settings, "MenuSettings", "&Settings...", ""},
};

constexpr std::array kHelpMenu{
    MenuItemSpec{Command::Manual, "MenuShowTips", "&Manual", "F1"},
    MenuItemSpec{Command::Website, "MenuGotoWebsite", "Go to &Web site / Download", ""},
    MenuItemSpec{Command::About, "MenuAbout", "&About MarkerSmith...", "", true},
};

// Each MenuSpec holds a span over one of the arrays above, not a copy, so those arrays must live
// as long as this one. All of them are static and do.
const std::array kMenuBar{
    MenuSpec{"MenuFile", "&File", kFileMenu},
    MenuSpec{"MenuEdit", "&Edit", kEditMenu},
    MenuSpec{"MenuPreferences", "&Preferences", kPreferencesMenu},
    MenuSpec{"MenuHelp", "&Help", kHelpMenu},
};

// Several buttons share a caption, such as "WAV" for Open, Read and Write, so the icon and the
// hint tell them apart. The shortcuts in the hints are plain text: when one changes in the menu
// tables, its hint has to be changed by hand. StartExternalApplication has no row in the menu
// tables, as its entries are built by ExternalAppMenus.
constexpr std::array kToolButtons{
    ButtonSpec{Command::Open, "ButtonOpen", "WAV", "Open a WAV file  (Ctrl+O)", QStyle::SP_DialogOpenButton},
    ButtonSpec{Command::Read, "ButtonRead", "WAV", "Read Cue List from WAV file (Ctrl+R)", QStyle::SP_ArrowLeft},
    ButtonSpec{Command::Write, "ButtonWrite", "WAV", "Write Cue List to WAV file (Ctrl+W)", QStyle::SP_ArrowRight},
    ButtonSpec{Command::Load, "ButtonLoad", "CLT", "Load Cue List file from disk (Ctrl+L)",
               QStyle::SP_DialogOpenButton},
    ButtonSpec{Command::Save, "ButtonSave", "CLT", "Save Cue List file to disk (Ctrl+S)", QStyle::SP_DialogSaveButton},
    ButtonSpec{Command::LoadCueSheet, "ButtonLoadCueSheet", "CUE", "Load Cue Sheet from disk (Ctrl+Q)",
               QStyle::SP_DialogOpenButton},
    ButtonSpec{Command::SaveCueSheet, "ButtonSaveCueSheet", "CUE", "Save Cue Sheet to disk (Ctrl+H)",
               QStyle::SP_DialogSaveButton},
    ButtonSpec{Command::SaveTextFile, "ButtonSaveTextFile", "Text", "Save text window to disk (Ctrl+T)",
               QStyle::SP_FileIcon},
    ButtonSpec{Command::CopyAll, "ButtonCopy", "Copy", "Copy text window to clipboard (Ctrl+A)",
               QStyle::SP_FileDialogContentsView},
    ButtonSpec{Command::Print, "ButtonPrint", "Print", "Print text window (Ctrl+P)", QStyle::SP_DriveFDIcon},
    ButtonSpec{Command::StartExternalApplication, "ButtonEditor", "Start",
               "Start external application (Alt+1...0) - right-click to configure", QStyle::SP_ComputerIcon},
    // Kept for the window's own close path; the menu and the close box are
    // what the person uses.
    ButtonSpec{Command::Exit, "ButtonExit", "Exit", "", QStyle::SP_DialogCloseButton, false},
};

}  // namespace

// The span points into static storage, so callers may keep it, and the object names and captions
// in it, for the whole run.
std::span<const MenuSpec> MenuBarSpec()
{
    return kMenuBar;
}

std::span<const ButtonSpec> ToolButtonSpec()
{
    return kToolButtons;
}

}  // namespace ms
