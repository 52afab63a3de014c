#pragma once
// The in-program help: HTML topics in the program directory's help/ folder, one file per help
// context number (help/topic<N>.html) and a contents page (help/contents.html), shown in one
// non-modal help window.

#include <QString>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace quillon {

QString HelpDirectory();             // programDir/help
QString HelpTopicPath(int context);  // help/topic<N>.html
QString HelpContentsPath();          // help/contents.html

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the topic of a context number; the contents page when the topic does not exist.
    void showTopic(int context);
    void showContents();
    QString currentSource() const;
    QTextBrowser* browser() const { return browser_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showFile(const QString& path);
    // While a modal dialog is up the help window is a window of that dialog, so the dialog's
    // modality does not block it; it goes back to being a window of its own when the dialog hides.
    void followModal();
    void leaveModal();
    QTextBrowser* browser_;
    QPushButton* back_;
};

// The one help window of the program (created on first use).
HelpWindow* TheHelpWindow();
// The help commands: contents, a context topic (topic <= 0: contents), and quit.
void HelpShowContents();
void HelpShowTopic(int context);
void HelpQuit();
bool HelpWindowOpen();

}  // namespace quillon
