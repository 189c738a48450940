// Editing in the main window: the grid's keys and clicks, the element tools,
// the row and column commands, delete, cut, copy and paste, undo and redo,
// and the project tree. The rules live in the editing commands; these
// handlers only call them and show what they ask for.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <array>

#include "editor/ClipCells.h"
#include "editor/EditCommands.h"
#include "editor/GridCursor.h"
#include "editor/ProgramBlocks.h"
#include "editor/ProjectTree.h"
#include "editor/Selection.h"
#include "editor/UndoHistory.h"
#include "editor/qt/Main.h"
#include "editor/qt/ToolImages.h"
#include "model/LadderProgram.h"

namespace vx {
namespace {

// Routes the ladder grid's keys, double clicks and selections, the element tools, the row, column
// and clipboard commands and the project tree into the editing commands, then shows what they
// return: repaint, undo backup, cursor move, enabled Save, Undo and Redo, and any dialog they ask
// for. Cursor commands go through RunEditCommand and ApplyCommandResult; Delete, cut and paste
// receive the undo history themselves and go through AfterSelectionEdit, which makes no backup.
// While the cover panel is shown, every command here is dropped. Each tree item keeps its node
// index in Qt::UserRole, which TreeView1Click and ShowTreeNode use to find the node again.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Shift is held from its key-down in the grid until its key-up, wherever that
// lands: a message box of a command run with Shift down (a refused Shift+Ins)
// takes it, and so does another program once this one loses the keyboard.
class ShiftReleaseWatch : public QObject {
  public:
    // The cursor is held by reference, so it must outlive this watch; the watch is parented to the
    // main window.
    ShiftReleaseWatch(GridCursor& cursor, QObject* parent) : QObject(parent), cursor_(cursor) {}

  protected:
    // Installed on the whole application, it sees every event, and returning false lets each one
    // go on to its target unchanged: it only watches.
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::KeyRelease &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) ||
            event->type() == QEvent::ApplicationDeactivate) {
            // ApplicationDeactivate counts as a release because the Shift key-up may then reach
            // another program, and this one would never see it.
            cursor_.shiftHeld = false;
        }
        return false;
    }

  private:
    GridCursor& cursor_;
};

}  // namespace

// The Save item's enabled state also marks unsaved changes: closing asks to save only while it is
// enabled, and the auto-save timer triggers it only then.
void TMainFrm::SetSaveEnabled(bool enabled) {
    Item("FileSaveItem")->setEnabled(enabled);
    Button("SaveToolButton")->setEnabled(enabled);
}

void TMainFrm::RefreshUndoButtons() {
    const UndoHistory& undo = TheUndoHistory();
    Button("ToolButton9")->setEnabled(undo.CanUndo());
    Button("ToolButton11")->setEnabled(undo.CanRedo());
    Item("UndoItem")->setEnabled(undo.CanUndo());
    Item("RedoItem")->setEnabled(undo.CanRedo());
}

// Records the current cells as a new undo step after a change, then marks the file unsaved and
// updates both Undo and Redo.
void TMainFrm::EditFileBackup() {
    TheUndoHistory().EditFileBackup(TheProgram().cells);
    SetSaveEnabled(true);
    RefreshUndoButtons();
}

// Only an undo that changed the cells repaints and marks the file unsaved. The buttons are each
// moved one way only here: Undo is switched off once nothing is left to undo, and Redo is switched
// on once a step can be redone.
void TMainFrm::Undo() {
    if (TheUndoHistory().Undo(TheProgram().cells)) {
        SetSaveEnabled(true);
        ladderEdit_->viewport()->update();
    }
    if (!TheUndoHistory().CanUndo()) {
        Button("ToolButton9")->setEnabled(false);
        Item("UndoItem")->setEnabled(false);
    }
    if (TheUndoHistory().CanRedo()) {
        Button("ToolButton11")->setEnabled(true);
        Item("RedoItem")->setEnabled(true);
    }
}

// The mirror of Undo: Redo is switched off when exhausted, Undo switched on when a step is
// available.
void TMainFrm::Redo() {
    if (TheUndoHistory().Redo(TheProgram().cells)) {
        SetSaveEnabled(true);
        ladderEdit_->viewport()->update();
    }
    if (!TheUndoHistory().CanRedo()) {
        Button("ToolButton11")->setEnabled(false);
        Item("RedoItem")->setEnabled(false);
    }
    if (TheUndoHistory().CanUndo()) {
        Button("ToolButton9")->setEnabled(true);
        Item("UndoItem")->setEnabled(true);
    }
}

// The command reports its cursor in program rows; the grid counts rows from the shown block's
// rowBase. With rowBase 120 and cursorRow 125 the grid row is 5. The cursor is moved only when
// column or row differ from where it already is.
void TMainFrm::ApplyCommandResult(const CommandResult& result) {
    const ProgramBlocks& blocks = TheProgramBlocks();
    if (result.changed) {
        ladderEdit_->viewport()->update();
        EditFileBackup();
    }
    const int gridRow = result.cursorRow - blocks.rowBase;
    if (result.cursorCol != ladderEdit_->Col() || gridRow != ladderEdit_->Row()) {
        ladderEdit_->SetCursor(result.cursorCol, gridRow);
    }
    switch (result.request) {
        case EditRequest::EntryDialog:
            // Without an entry window set, nothing opens and only the grid is repainted.
            if (windows_.entry) windows_.entry(result.entryKind, result.edit1, result.edit2);
            ladderEdit_->viewport()->update();
            break;
        case EditRequest::BlockComment:
            if (windows_.blockComment) {
                // The block comment window gives back an optional pair of lines; a cancel gives
                // none and stores nothing, and a backup is made only when StoreBlockComment
                // reports a change.
                if (auto lines = windows_.blockComment(result.edit1, result.edit2)) {
                    if (StoreBlockComment(TheProgram().cells, TheGridCursor().cursorRow,
                                          lines->first, lines->second)) {
                        EditFileBackup();
                    }
                }
                ladderEdit_->viewport()->update();
            }
            break;
        case EditRequest::SetValue:
            EditValueAtCursor();
            break;
        case EditRequest::None:
            break;
    }
}

// The command itself is not run while the cover is shown, so no cell can change there.
void TMainFrm::RunEditCommand(const std::function<CommandResult()>& command) {
    if (CoverShown()) return;
    ApplyCommandResult(command());
}

void TMainFrm::AfterSelectionEdit(const EditResult& result) {
    if (result.cellsChanged) {
        ladderEdit_->viewport()->update();
        SetSaveEnabled(true);
        RefreshUndoButtons();
    }
}

// The tool kind is stored in the cursor first because PlaceToolAtCursor reads it from there.
void TMainFrm::PlaceTool(std::int32_t toolKind) {
    TheGridCursor().toolKind = toolKind;
    RunEditCommand(
        [this] { return PlaceToolAtCursor(TheProgram().cells, TheGridCursor(), Chinese()); });
}

void TMainFrm::LadderEditKeyDown(QKeyEvent* event) {
    GridCursor& cursor = TheGridCursor();
    LadderCells& cells = TheProgram().cells;
    switch (event->key()) {
        case Qt::Key_Shift:
            // Set here and cleared only by ShiftReleaseWatch, since the key-up may arrive outside
            // the grid.
            cursor.shiftHeld = true;
            return;
        case Qt::Key_Backspace:
            RunEditCommand([&] { return BackspaceAtCursor(cells, cursor); });
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            RunEditCommand([&] { return ElementEntry(cells, cursor); });
            return;
        case Qt::Key_Delete:
            // The keypad's Del (Num Lock off) is the same key.
            if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !CoverShown()) {
                AfterSelectionEdit(AreaSelectionDel(cells, ladderEdit_->Selection(),
                                                    TheProgramBlocks().rowBase, TheUndoHistory()));
            }
            return;
        default:
            break;
    }
    // Qt's letter key codes equal the upper-case ASCII codes, so Key_X (0x58) gives 'X' with or
    // without Shift; only Shift and the keypad flag may accompany it.
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z &&
        (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier &&
        QuickEntryAllowed(cursor, !CoverShown())) {
        emit LetterTyped(QChar(static_cast<char16_t>(event->key())));
    }
}

void TMainFrm::ConnectEditing() {
    GridCursor& cursor = TheGridCursor();
    connect(ladderEdit_, &TLadderGrid::SelectCell, this, [this, &cursor](int column, int row) {
        const QString text = Q(SelectCell(cursor, column, row, TheProgramBlocks().rowBase));
        ShowStatus(4, [text] { return text; });
        // The cursor's cell position is copied into the shared GridCursor on each selection so
        // that code reading the cursor sees the grid's position.
        cursor.cursorCellX = ladderEdit_->CursorCellPos().x();
        cursor.cursorCellY = ladderEdit_->CursorCellPos().y();
    });
    connect(ladderEdit_, &TLadderGrid::SelectionFinished, this, [this](const GridSelection& s) {
        // A selection whose status text comes back empty leaves panel 4 unchanged.
        if (std::optional<std::string> text =
                SelectionStatusText(s.left, s.top, s.right, s.bottom)) {
            ShowStatus(4, [range = Q(*text)] { return range; });
        }
    });
    connect(ladderEdit_, &TLadderGrid::KeyDown, this, &TMainFrm::LadderEditKeyDown);
    // Parented to this window, the filter is deleted with it; it is installed on the application
    // so key-ups reaching other windows are seen too.
    QCoreApplication::instance()->installEventFilter(new ShiftReleaseWatch(cursor, this));
    connect(ladderEdit_, &TLadderGrid::CellDoubleClicked, this, [this, &cursor] {
        RunEditCommand([&] {
            return LadderEditDblClick(TheProgram().cells, cursor, Button("StakeoutON")->Down());
        });
    });

    // The element tools.
    const char* toolButtons[] = {"FxToolBarButton1", "FxToolBarButton2", "FxToolBarButton3",
                                 "FxToolBarButton4", "FxToolBarButton5", "FxToolBarButton6",
                                 "FxToolBarButton7", "FxToolBarButton8", "FxToolBarButton9",
                                 "FxToolBarButton10"};
    // Buttons are paired with kElementTools in order; the loop stops at ten, so tools beyond the
    // tenth get no button, and with fewer tools the later buttons stay unconnected.
    int i = 0;
    for (const ElementTool& tool : kElementTools) {
        if (i >= 10) break;
        connect(Button(toolButtons[i++]), &TFxCustomToolBarButton::Clicked, this,
                [this, kind = tool.toolKind] { PlaceTool(kind); });
    }
    connect(Button("FxToolBarButton11"), &TFxCustomToolBarButton::Clicked, this, [this, &cursor] {
        RunEditCommand([&] { return YlineClick(TheProgram().cells, cursor, Chinese()); });
    });
    connect(Button("FxToolBarButton12"), &TFxCustomToolBarButton::Clicked, this, [this, &cursor] {
        RunEditCommand([&] { return YlineDELClick(TheProgram().cells, cursor); });
    });

    // Rows, columns, block comment, top and bottom.
    auto command = [this](const char* item, std::function<CommandResult()> run) {
        connect(Item(item), &QAction::triggered, this, [this, run] { RunEditCommand(run); });
    };
    // The cells and cursor objects found now are the ones every command below works on for the
    // window's lifetime.
    LadderCells& cells = TheProgram().cells;
    command("D3", [this, &cells, &cursor] { return InsertRow(cells, cursor, Chinese()); });
    command("N48", [&cells, &cursor] { return DeleteRow(cells, cursor); });
    command("D4", [&cells, &cursor] { return DeleteColumn(cells, cursor); });
    command("i3", [this, &cells, &cursor] { return InsertColumn(cells, cursor, Chinese()); });
    command("P2", [&cells, &cursor] { return OpenBlockComment(cells, cursor); });
    command("N2", [&cursor] { return CursorToTop(cursor); });
    command("n33", [&cells, &cursor] { return CursorToBottom(cells, cursor); });
    // The top button triggers item N2, so both paths run the same CursorToTop command.
    connect(Button("TopToolButton"), &TFxCustomToolBarButton::Clicked, Item("N2"),
            &QAction::trigger);

    // Delete, cut, copy, paste.
    auto cut = [this, &cells] {
        if (CoverShown()) return;
        AfterSelectionEdit(CutSelection(cells, ladderEdit_->Selection(), TheProgramBlocks().rowBase,
                                        TheClipCells(), ClipboardFilePath(), TheUndoHistory()));
    };
    auto copy = [this, &cells] {
        if (CoverShown()) return;
        CopySelection(cells, ladderEdit_->Selection(), TheProgramBlocks().rowBase, TheClipCells(),
                      ClipboardFilePath());
    };
    auto paste = [this, &cells, &cursor] {
        if (CoverShown()) return;
        const ProgramBlocks& blocks = TheProgramBlocks();
        AfterSelectionEdit(
            PasteClipCells(cells, TheClipCells(),
                           {cursor.cursorCol, cursor.cursorRow, blocks.rowBase, blocks.rowCount},
                           TheUndoHistory(), Chinese()));
    };
    connect(Item("cutX"), &QAction::triggered, this, cut);
    connect(Item("copyC"), &QAction::triggered, this, copy);
    connect(Item("affixV"), &QAction::triggered, this, paste);
    connect(Button("CutToolButton"), &TFxCustomToolBarButton::Clicked, this, cut);
    connect(Button("CopyToolButton"), &TFxCustomToolBarButton::Clicked, this, copy);
    connect(Button("PasteToolButton"), &TFxCustomToolBarButton::Clicked, this, paste);
    // Paste starts disabled; the one-second timer enables it once the clipboard watch reports data
    // from any instance.
    Item("affixV")->setEnabled(false);
    Button("PasteToolButton")->setEnabled(false);

    connect(Item("UndoItem"), &QAction::triggered, this, &TMainFrm::Undo);
    connect(Item("RedoItem"), &QAction::triggered, this, &TMainFrm::Redo);
    connect(Button("ToolButton9"), &TFxCustomToolBarButton::Clicked, this, &TMainFrm::Undo);
    connect(Button("ToolButton11"), &TFxCustomToolBarButton::Clicked, this, &TMainFrm::Redo);

    connect(treeView1_, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(treeView1_, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });
    // The tree's pop-up menus, one per kind of node, are the window's own
    // (so the language files reach their items): go to row runs the Find
    // menu's item, rename is connected with its dialog, the open item runs
    // the double click; import and export of a subroutine do nothing.
    std::array<TFxPopupMenu*, 3> treeMenus{};
    // The menus are named PopupMenu1 to PopupMenu3 (i + 1), the names by which the language files
    // reach their items.
    for (std::size_t i = 0; i < treeMenus.size(); ++i) {
        treeMenus[i] = new TFxPopupMenu(this);
        treeMenus[i]->setObjectName(QStringLiteral("PopupMenu%1").arg(i + 1));
        treeMenus[i]->SetMenuStyler(menuStyler_);
    }
    // Menus 1 and 3 get a go-to-row item linked to the Find menu's MenuItem3.
    for (const auto& [menu, name] :
         {std::pair{treeMenus[0], "MainGoToRowItem"}, std::pair{treeMenus[2], "SubGoToRowItem"}}) {
        AddLinkedItem(menu, name, "转移到行(&G)...", Item("MenuItem3"));
    }
    QAction* open = AddItem(treeMenus[1], "OpenNodeItem", "打开(&O)...");
    connect(open, &QAction::triggered, this, [this] { TreeView1DblClick(); });
    // The rename tag starts at 0; TreeView1Click replaces it whenever the clicked node gives a tag
    // of 0 or more.
    AddItem(treeMenus[2], "MenuItem2", "重命名(&R)...")->setData(0);
    AddItem(treeMenus[2], "ImportSubroutineItem", "导入子程序(&L)");
    AddItem(treeMenus[2], "ExportSubroutineItem", "导出子程序(&E)");
    treeView1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeView1_, &QWidget::customContextMenuRequested, this,
            [this, treeMenus](const QPoint& point) {
                // A right click first selects and clicks the node under the pointer so treePopup_
                // matches it; on empty space the value from the last click stays.
                if (QTreeWidgetItem* item = treeView1_->itemAt(point)) {
                    treeView1_->setCurrentItem(item);
                    TreeView1Click();
                }
                // TreePopup: none, then the three menus in order.
                const int popup = treePopup_;
                // treePopup_ 1 to 3 picks treeMenus[0] to [2]; for example 2 opens the menu with
                // the Open item. Zero or any other value shows nothing.
                if (popup < 1 || popup > static_cast<int>(treeMenus.size())) return;
                treeMenus[static_cast<std::size_t>(popup - 1)]->PopupAtPoint(
                    treeView1_->mapToGlobal(point));
            });
}

// The action comes from the item's visible text, not from its stored node index.
void TMainFrm::TreeView1DblClick() {
    QTreeWidgetItem* item = treeView1_->currentItem();
    if (item == nullptr) return;
    const NodeAction action = ActionOfNodeText(item->text(0).toStdString());
    if (action != NodeAction::None && windows_.openNode)
        windows_.openNode(static_cast<int>(action));
}

void TMainFrm::ProManageRefresh() {
    // Signals stay blocked while the tree is cleared and rebuilt; TreeView1Click is run once at
    // the end instead.
    treeView1_->blockSignals(true);
    treeView1_->clear();
    const std::vector<TreeNode> nodes = BuildProjectTree(TheProgram().subroutineNames, Chinese());
    std::vector<QTreeWidgetItem*> items;
    for (const TreeNode& node : nodes) {
        // node.parent is a position in items, so each parent must come before its children in the
        // built list, or the lookup runs past what exists.
        QTreeWidgetItem* item =
            node.parent < 0 ? new QTreeWidgetItem(treeView1_)
                            : new QTreeWidgetItem(items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, Q(node.text));
        item->setData(0, Qt::UserRole, node.index);
        item->setIcon(0, ToolImageIcon(node.imageIndex, node.selectedIndex));
        items.push_back(item);
    }
    treeView1_->expandAll();
    // The current block is taken as a position in the node list; out of range, no item is
    // selected.
    const int current = TheProgramBlocks().currentBlock;
    if (current >= 0 && current < static_cast<int>(items.size())) {
        treeView1_->setCurrentItem(items[static_cast<std::size_t>(current)]);
    }
    treeView1_->blockSignals(false);
    TreeView1Click();
}

// The node is found by building the tree again and indexing it with the stored value; a stale or
// out-of-range index does nothing.
void TMainFrm::TreeView1Click() {
    QTreeWidgetItem* item = treeView1_->currentItem();
    if (item == nullptr) return;
    const int index = item->data(0, Qt::UserRole).toInt();
    const std::vector<TreeNode> nodes = BuildProjectTree(TheProgram().subroutineNames, Chinese());
    if (index < 0 || index >= static_cast<int>(nodes.size())) return;
    const TreeClickResult result =
        vx::TreeView1Click(TheProgramBlocks(), nodes[static_cast<std::size_t>(index)],
                           ladderEdit_->Row(), Chinese(), names_.projectFile);
    // The popup kind is kept even when no block is switched, so a right click can show a menu.
    treePopup_ = static_cast<int>(result.popup);
    if (result.renameTag >= 0) Item("MenuItem2")->setData(result.renameTag);
    if (!result.blockSwitched) return;
    if (QMenu* edit = mainMenu_->findChild<QMenu*>("Edit1")) edit->setEnabled(true);
    const ProgramBlocks& blocks = TheProgramBlocks();
    // The grid takes the new block's rowBase before its row count, and only then the cursor at the
    // row TreeView1Click chose.
    ladderEdit_->DrawContext().rowBase = blocks.rowBase;
    ladderEdit_->SetRowCount(blocks.rowCount);
    ladderEdit_->SetCursor(ladderEdit_->Col(), result.gridRow);
    ladderEdit_->setFocus();
    // The block shown, named in the language in force.
    ShowStatus(6,
               [this, node = blocks.currentBlock] { return Q(BlockStatusText(node, Chinese())); });
    setWindowTitle(Q(result.caption));
    emit BlockShown();
}

// Depth-first search for the item holding the node index, through each top-level item in turn; the
// first match is selected and clicked, and with no match nothing changes.
void TMainFrm::ShowTreeNode(int node) {
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> find =
        [&](QTreeWidgetItem* item) -> QTreeWidgetItem* {
        if (item->data(0, Qt::UserRole).toInt() == node) return item;
        for (int i = 0; i < item->childCount(); ++i) {
            if (QTreeWidgetItem* found = find(item->child(i))) return found;
        }
        return nullptr;
    };
    for (int i = 0; i < treeView1_->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = find(treeView1_->topLevelItem(i))) {
            treeView1_->setCurrentItem(found);
            TreeView1Click();
            return;
        }
    }
}

}  // namespace vx
