#pragma once
// The literature window: the topic tree on the right, the text of the selected topic on the left
// and its title above; Prev, Next, Print, Close and Help below; a find field above the tree that
// lists the topics containing the words typed.

#include <QList>
#include <functional>

#include "support/ui/QuillonDialog.h"
#include "support/ui/WindowUtil.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {

class frmBrowser : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget* parent = nullptr);

    // The hidden load command: reads the current perspective's book into the tree and shows the
    // first topic. A failure leaves the window empty.
    void cmdLoad_Click();
    void setHelpTopic(int topic) {
        helpTopic_ = topic;
        SetHelpTopic(this, topic);
    }
    int helpTopic() const { return helpTopic_; }

    // The program's print command, which opens the print dialog in literature mode for this
    // window. Print stays disabled while none is installed.
    using PrintCommand = std::function<void(QWidget*)>;
    static void SetPrintCommand(PrintCommand command);

    // The icon the tree shows for picture number n (1 to 14), for the tests.
    static QIcon TreePicture(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Escape presses Close.
    void reject() override;

private:
    void Form_Load();
    void LocalizeForm();
    void BrowserTreeLoad();
    void ChangeEntry();
    void NextEntry();
    void PrevEntry();
    void cmd_Click(int index);
    void selectIndex(int index);
    int selectedIndex() const;
    void txtFind_Change();
    void lstFind_Choose();

    QTreeWidget* mhTree_;
    QTextEdit* txtProduct_;
    QLineEdit* txtTitle_;
    QLabel* lblPerspective_;
    QLabel* lblFind_;
    QLineEdit* txtFind_;
    QListWidget* lstFind_;
    QPushButton* cmd_[5];
    QList<QTreeWidgetItem*> items_;
    QList<int> found_;
    int helpTopic_ = 0;
    bool loading_ = false;
};

// Opens the literature window modally for a perspective with the given caption. Nothing opens
// when the perspective names no tree file or its tree file does not exist. The help topic is 2
// for the brief glance, 5 for the product literature, otherwise defaultHelpTopic. True when the
// window was shown.
bool LaunchBrowserWindow(QWidget* parent, const QString& title, const QString& perspective,
                         int defaultHelpTopic);

}  // namespace quillon
