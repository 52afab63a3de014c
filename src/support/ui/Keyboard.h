#pragma once
// Keyboard and accessibility helpers of the dialogs: the Tab order in reading order, access keys
// for captions that have none, and accessible names for controls from the captions beside them.

#include <QList>
#include <QSet>
#include <QString>

class QLabel;
class QLayout;
class QTabBar;
class QWidget;

namespace quillon {

// The controls under root that take the focus by Tab, in reading order: the order of root's
// layout, a grid row by row and each row by column, nested layouts and the layouts of child
// widgets in place. Controls under root that no layout holds follow in creation order.
QList<QWidget*> ReadingOrder(QWidget* root);
// Makes Tab go through the controls in the order given (and Shift+Tab back).
void ChainTabOrder(const QList<QWidget*>& order);

// The access key of a caption ("&Name" has N), or a null character.
QChar AccessKeyOf(const QString& caption);
// The caption with an access key when it has none: the first letter or digit that starts a word,
// else any letter or digit, that used does not hold yet. The key taken (or the one the caption
// had) is added to used; a caption with no free letter stays as it is.
QString WithAccessKey(const QString& caption, QSet<QChar>& used);
// Gives a label an access key as WithAccessKey does and remembers which key was added, so that
// CaptionOf can give back the caption as the window set it.
void AddAccessKey(QLabel* label, QSet<QChar>& used);
// The label's caption without the key AddAccessKey added.
QString CaptionOf(const QLabel* label);
// The same for the tabs of a tab bar (keys of its tabs go into used).
void AddAccessKeys(QTabBar* bar, QSet<QChar>& used);

// A caption as an accessible name: without access-key marks, line breaks, and the colon and
// blanks that end a field's caption.
QString NameFromCaption(const QString& caption);

// Names the controls of a window that have no accessible name yet: a control with a label whose
// buddy it is takes the label's caption; a numeric entry field without one takes the captions of
// its grid row and column; the arrows of a field's spin button are named after the field.
void NameControlsFromCaptions(QWidget* window);

// Names the buttons that tool bars and menu bars under window show for the commands they have no
// room for.
void NameOverflowButtons(QWidget* window);

// The keyboard set-up of a dialog when it opens: access keys for the buddy labels under each of
// pages (each page keeps its own keys, sharing none with the captions that are always shown),
// Tab in reading order through pages, then buttons, then the rest, and names from captions.
void ArrangeDialogKeyboard(QWidget* window, const QList<QWidget*>& pages,
                           const QList<QWidget*>& buttons, const QList<QWidget*>& rest);

// The first control of root that takes the focus by Tab and is not hidden, in reading order.
QWidget* FirstFocusable(QWidget* root);

}  // namespace quillon
