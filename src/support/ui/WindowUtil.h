#pragma once
// Window utilities shared by the dialogs: placement, trimming the title-bar menu, the changed marks
// that Cancel consults, selecting a text box's text, the help call and the modal opening of a
// tabbed dialog.

#include <QLabel>
#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace quillon {

// Centres w over parent (the screen when there is none), kept on the screen.
void CenterForm(QWidget* parent, QWidget* w);
// Places w 200 twips right of and below the parent's top left corner, kept on the screen.
void CenterFormOffset(QWidget* parent, QWidget* w);
void CenterFormScreen(QWidget* w);

// A fixed dialog keeps no minimise or maximise command.
void RemoveItemsFromSysmenu(QWidget* w);
// Takes the close command away from the title bar; Escape and Cancel still close the dialog.
void DisableCloseOnSysmenu(QWidget* w);

// Changed marks. TrackChanges connects the user-edit signals of every control inside w (text
// boxes, lists, check and option buttons) to the control's mark; MarkChanged sets one mark.
void TrackChanges(QWidget* w);
void MarkChanged(QWidget* control);
bool IsMarkedChanged(const QWidget* control);
// True when a control of w that is not hidden on its own carries the changed mark.
bool CheckForDirty(QWidget* w);
void ClearChangedMarks(QWidget* w);

// Selects the whole text of a text box; other controls are left alone.
void SelText(QWidget* control);

// Help: asks for the topic through Events().helpRequested() (support/CoreEvents.h), which the
// shell answers by opening its help window at the topic when it is above 0, otherwise the
// contents.
void HelpButton(int topic);

// Every window names its help topic (a "helpTopic" property); F1 in a window opens the topic of
// the nearest widget that names one, from the focused widget up to its window. The main frame
// answers F1 itself, for the child window that is active.
void SetHelpTopic(QWidget* w, int topic);
int HelpTopicOf(const QWidget* w);  // 0 when neither w nor a widget above it names one
// Once per program: F1 in any window other than the main frame opens that window's topic.
void InstallHelpKey();

// A dialog's OK (default), Cancel and Help buttons (cmdOK, cmdCancel, cmdHelp; Help opens the
// topic), right-aligned in a row for the dialog's layout. The caller connects OK and Cancel.
struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
    QHBoxLayout* row;
};
DialogButtons MakeDialogButtons(QWidget* dialog, int helpTopic);

// A dialog that ShowTabbedForm can open: it loads itself (Form_Load) and can select a page of its
// tab control.
class TabbedForm {
public:
    virtual ~TabbedForm() = default;
    virtual QDialog* formDialog() = 0;
    virtual void formLoad() = 0;
    virtual void selectPage(int page) { (void)page; }
};

// Hourglass, load the form, select the page when page >= 0, release the hourglass, show the form
// modally; returns the shared dialog result.
bool ShowTabbedForm(TabbedForm& form, int page);

// A caption that breaks onto more lines when it is wider than maxChars average characters of its
// font, so that a long caption takes height instead of width. Its size hint is the width it wraps
// at (never below its longest word), and it asks for no less, so none of its text is cut; the
// width follows the font.
class WrappingLabel : public QLabel {
public:
    explicit WrappingLabel(int maxChars, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int maxChars_;
};

// Twips to pixels (15 twips a pixel at the design resolution).
constexpr int TwipsToPixels(int twips) { return twips / 15; }

}  // namespace quillon
