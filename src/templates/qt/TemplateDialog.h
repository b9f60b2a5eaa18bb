#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagram/CellArray.h"
#include "templates/TemplateFamilies.h"
#include "templates/qt/ShippedTemplates.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace zindle {

class TemplatePreview;

// Names the knot of some cells. It may answer at once or later, calling
// `answer` on the GUI thread; an answer for cells no longer shown is
// dropped.
using KnotNamer = std::function<void(const CellArray& cells, std::function<void(const QString& name)> answer)>;

// What "Create" gives the caller: the cells, and the name and references
// a new document starts with (bytes, as the fields hold them).
struct TemplateChoice {
    CellArray cells;
    std::string name;
    std::string references;
};

// "New from Template": a family and its numbers, or a shipped knot; a
// live picture of the result with its size in cells, the limit, and the
// knot's name as the namer gives it. "Create" accepts the dialog; choice()
// then holds what was shown.
class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    explicit TemplateDialog(KnotNamer namer = {}, QWidget* parent = nullptr);
    // The shipped knots to offer, instead of those found beside the program.
    TemplateDialog(KnotNamer namer, std::vector<ShippedTemplate> shipped, QWidget* parent = nullptr);
    ~TemplateDialog() override;

    const TemplateChoice& choice() const { return *choice_; }

private:
    void build();
    QWidget* buildPage(const TemplateFamily& family);
    void refresh();
    void showKnot(const GeneratedKnot& knot, const std::string& references);
    void showError(const QString& message);

    KnotNamer namer_;
    std::vector<ShippedTemplate> shipped_;
    std::unique_ptr<TemplateChoice> choice_;
    unsigned generation_ = 0;  // which picture the namer's answer belongs to

    QComboBox* family_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    // By family and parameter: a spin box for a number, a combo box for a
    // choice.
    std::vector<std::vector<QWidget*>> parameterBoxes_;
    QListWidget* shippedList_ = nullptr;
    QCheckBox* closed_ = nullptr;
    TemplatePreview* preview_ = nullptr;
    QLabel* size_ = nullptr;
    QLabel* limit_ = nullptr;
    QLabel* knotName_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* create_ = nullptr;
};

}  // namespace zindle
