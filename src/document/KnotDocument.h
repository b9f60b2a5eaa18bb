#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/CellArray.h"
#include "diagram/CellChange.h"
#include "diagram/Editing.h"
#include "diagram/Transform.h"
#include "document/DocumentEdits.h"
#include "files/CypherDocument.h"

namespace zindle {

// What a change notification says: which edit ran, and the parts it
// changed. An undo or redo names the edit it replays.
struct DocumentChange {
    Edit edit;
    DocumentParts parts;
};

class DocumentObserver {
public:
    // Called after every change of the document, once the change is whole.
    virtual void documentChanged(const DocumentChange& change) = 0;

protected:
    ~DocumentObserver() = default;
};

// One cell layer set by the general cell edit.
struct CellEdit {
    int column = 0;
    int row = 0;
    int cord = 0;
    std::int32_t code = 0;
};

// The user's whole work on one knot: the cells, the spar, the texts of the
// fields, the current tile, cord and cell, the file it came from and the
// history of its edits. Each edit is one method that makes the change,
// records it when it is a step of the history, and tells the observers
// which parts changed.
class KnotDocument {
public:
    // The history keeps at most kHistorySteps steps, and drops its oldest
    // beyond kHistoryBytes too, though never below the last
    // kHistoryKeptSteps: a step that changes the whole grid holds about
    // 360 KB, so steps alone could hold hundreds of megabytes.
    static constexpr int kHistorySteps = 1000;
    static constexpr int kHistoryKeptSteps = 100;
    static constexpr std::size_t kHistoryBytes = std::size_t(32) << 20;

    KnotDocument();
    KnotDocument(const KnotDocument&) = delete;
    KnotDocument& operator=(const KnotDocument&) = delete;

    void addObserver(DocumentObserver* observer);
    void removeObserver(DocumentObserver* observer);

    // ---- the work --------------------------------------------------------
    const CellArray& cells() const { return cells_; }
    SparPositions spar() const { return side_.spar; }
    const std::string& name() const { return name_; }
    const std::string& references() const { return references_; }
    // The fourth line: the overs index shown, or as read or typed.
    const std::string& oversIndexLine() const { return side_.oversIndex; }
    // A cord's notation as it stands: as written from the cells, or as
    // typed and not drawn.
    const std::string& notation(int cord) const { return typed_[cord] ? *typed_[cord] : written_[cord]; }
    const std::string& writtenNotation(int cord) const { return written_[cord]; }
    bool isTyped(int cord) const { return typed_[cord].has_value(); }
    // The text of the last signature computation (or the waiting message),
    // which "Find" looks up.
    const std::string& signature() const { return side_.signature->text; }
    // The signature last shown; empty until one is.
    const std::string& shownSignature() const { return side_.shownSignature->text; }
    // Whether "Find" may look up: the shown signature changed last to
    // something other than the waiting message. False at the start and
    // after New.
    bool findable() const { return side_.findable; }
    int currentTile() const { return side_.tile; }
    int currentCord() const { return side_.cord; }
    // The cell of the last left click.
    CellPosition currentCell() const { return currentCell_; }
    // The file's name in the file system's bytes; empty when there is none.
    const std::string& fileName() const { return fileName_; }
    // Line 1 of the file read last.
    const std::string& header() const { return header_; }

    // What Save writes now.
    std::string cypherBytes() const;
    // Whether any cord has a notation.
    bool hasDrawnCord() const;
    // Whether the work differs from what was last opened, saved or made new:
    // the cells, name, references, spar positions, or a notation typed and
    // not drawn. The overs index line and the signature follow the cells
    // and never count alone.
    bool isModified() const;

    // ---- edits -----------------------------------------------------------
    // A left click: dashes move a spar band onto the cell.
    void placeTile(int column, int row);
    // A right click: the cell's highest tile becomes the current tile.
    void pickTile(int column, int row);
    void selectTile(int tile);
    void selectCord(int cord);
    // Positions out of range are taken as the nearest end.
    void moveSpar(SparPositions spar);
    // The cord's layer rebuilt from its notation.
    void drawCord(int cord);
    void computeSignature();
    void swapHand();
    void nudge(Direction direction);
    // Typing into the fields; no step of the history.
    void setName(std::string_view name);
    void setReferences(std::string_view references);
    void setOversIndexLine(std::string_view line);
    void setNotation(int cord, std::string_view notation);

    // Any set of cell layers, and optionally the spar, as one step named
    // `edit` (an edit of the list with a caption). Then the notations are
    // written again and the signature follows the edit's entry.
    void editCells(Edit edit, std::span<const CellEdit> cells, std::optional<SparPositions> spar = std::nullopt);
    // A drawing tool's click or drag: as editCells, one step named
    // `caption`, which must outlive the history (a tool's description
    // does).
    void toolEdit(const char* caption, std::span<const CellEdit> cells,
                  std::optional<SparPositions> spar = std::nullopt);
    // As toolEdit, but the change joins the last step instead of making
    // one, as a drag's later cells join the step its press made: the step
    // keeps its before side, takes the work as it now stands and `caption`,
    // and its bytes are counted again. A step that no longer changes
    // anything goes. When the last step is not the one shown (none, or
    // undone), this is toolEdit.
    void amendLastStep(const char* caption, std::span<const CellEdit> cells,
                       std::optional<SparPositions> spar = std::nullopt);

    // ---- the whole work, each starting a new history ------------------------
    // New: empty cells and texts, the spar at its start, and the signature
    // empty with nothing to find, as at the start.
    void newWork();
    // Open: the file's bytes read as Open reads them, the cords drawn from
    // their notations. `keepSpar` reads the spar lines over the positions
    // as they stand (the start-up open), else over 12 and 0. Returns the
    // reading, for its warnings.
    CypherRead open(std::string_view bytes, std::string fileName, bool keepSpar = false);
    // New from Template: as New, then the template's cells (their
    // notations written, the signature shown) and the texts it names.
    void newWork(const CellArray& cells, std::string name, std::string references);
    // The work was written to `fileName`: it is no longer modified.
    void markSaved(std::string fileName);
    // A file name for Save without opening anything (a start-up file that
    // is not there yet).
    void setFileName(std::string fileName);

    // ---- the history -----------------------------------------------------
    bool canUndo() const { return shown_ > 0; }
    bool canRedo() const { return shown_ < history_.size(); }
    // "Place Tile", "Draw Cord #2"...: the caption of the step Undo or Redo
    // would take; empty when there is none.
    std::string undoCaption() const;
    std::string redoCaption() const;
    void undo();
    void redo();
    std::size_t historySteps() const { return history_.size(); }
    // The memory the history holds, measured from its records' own sizes.
    std::size_t historyBytes() const { return historyBytes_; }

private:
    // A signature text, shared by the sides of the steps that show it, with
    // the bytes its shared block took.
    struct SharedText {
        std::string text;
        std::size_t blockBytes = 0;
    };
    using Text = std::shared_ptr<const SharedText>;
    using TypedNotations = std::array<std::optional<std::string>, kCords>;

    // The state on one side of a step, besides the cells. The notations are
    // kept only while typed and not drawn, as the cells give the rest.
    struct Side {
        SparPositions spar;
        int cord = 0;
        int tile = 0;
        Text signature;
        Text shownSignature;
        bool findable = false;
        std::string oversIndex;
    };
    struct Record {
        Edit edit;
        const char* caption;
        CellChange change;
        Side before;
        Side after;
        TypedNotations typedBefore;
        TypedNotations typedAfter;
        std::size_t bytes() const;
    };

    void notify(Edit edit, DocumentParts parts);
    // The notations written again, or the signature computed, as `edit` asks.
    void followCells(Edit edit);
    void showSignature(const std::string& text);
    static Text share(std::string text);
    // How an edit's change joins the history.
    enum class Join { NewStep, LastStep };
    // One edit of the work: `makeChange` changes it and returns the cells
    // it changed; then the notations and the signature follow the edit and
    // the change is recorded. `caption` names the step, null for the
    // edit's own.
    template <typename MakeChange>
    void step(Edit edit, MakeChange makeChange, const char* caption = nullptr, Join join = Join::NewStep);
    // Ends an edit that began at `before`: a step when it changed the work.
    void record(Edit edit, const char* caption, CellChange change, Side before, TypedNotations typedBefore,
                Join join);
    // The last step takes `change` and the work as it stands.
    void amend(Edit edit, const char* caption, const CellChange& change);
    // Sets the cell layers and the spar; the cells changed.
    CellChange setCells(std::span<const CellEdit> edits, std::optional<SparPositions> spar);
    // Undo and redo: the cells through `change`, then `side` shown.
    void restore(const Record& step, bool redo);
    // What was typed while the shown side was shown goes with it.
    void keepTypedNotations();
    void startNewHistory();
    // The oldest steps dropped beyond the history's bounds.
    void trimHistory();
    void markUnchanged();
    void setText(std::string& field, std::string_view text, DocumentParts part);

    // The grid now and as last saved, in one block from calloc: a block so
    // large comes from the system already zeroed and its pages stay
    // untouched until drawn on, so an empty grid costs no memory.
    struct CellBlock {
        CellArray now;
        CellArray saved;
    };
    struct FreeCellBlock {
        void operator()(CellBlock* block) const { std::free(block); }
    };
    static std::unique_ptr<CellBlock, FreeCellBlock> zeroedCellBlock();
    std::unique_ptr<CellBlock, FreeCellBlock> cellBlock_ = zeroedCellBlock();
    CellArray& cells_ = cellBlock_->now;
    Side side_;
    std::string name_;
    std::string references_;
    // Each cord's notation as written from the cells, and over it the one
    // typed and not drawn, kept only while it differs.
    std::array<std::string, kCords> written_;
    TypedNotations typed_;
    CellPosition currentCell_;
    std::string fileName_;
    std::string header_;

    // The work at the last open, save or new; at the start, nothing.
    struct SavedWork {
        CellArray& cells;
        std::string name;
        std::string references;
        SparPositions spar;
        std::array<std::string, kCords> notations;
    };
    SavedWork saved_{cellBlock_->saved, {}, {}, {}, {}};

    // The history: steps [0, shown_) are done. The side shown is the after
    // side of step shown_ - 1 after an edit or a redo, or the before side
    // of step shown_ after an undo.
    std::deque<Record> history_;
    std::size_t shown_ = 0;
    bool shownBefore_ = false;
    // The sum of the steps' bytes(), kept as they come and go.
    std::size_t historyBytes_ = 0;

    std::vector<DocumentObserver*> observers_;
};

}  // namespace zindle
