#pragma once
// The window's commands as data: the menu bar's menus and items with their
// captions and shortcuts, and the tool buttons of the button column with
// their captions and hints. A button runs the command of its menu item.

#include <QStyle>
#include <span>

namespace ms {

enum class Command {
    Open,
    Load,
    Save,
    LoadCueSheet,
    SaveCueSheet,
    ImportCues,
    ExportCues,
    SaveTextFile,
    Print,
    Exit,
    Read,
    Write,
    CopySelection,
    CopyAll,
    AddOffset,
    GenerateCues,
    DeleteCueList,
    StartExternalApplication,
    DisplayFormat,
    Settings,
    Manual,
    Website,
    About,
};

struct MenuItemSpec {
    Command command;
    const char* objectName;
    const char* caption;
    const char* shortcut;  // in QKeySequence's portable text form; empty for none
    bool separatorBefore = false;
};

struct MenuSpec {
    const char* objectName;
    const char* caption;
    std::span<const MenuItemSpec> items;
};

struct ButtonSpec {
    Command command;
    const char* objectName;
    const char* caption;
    const char* hint;
    QStyle::StandardPixmap icon;
    bool visible = true;
};

std::span<const MenuSpec> MenuBarSpec();
std::span<const ButtonSpec> ToolButtonSpec();

}  // namespace ms
