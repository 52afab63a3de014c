#include "shell/CmdLine.h"

#include <QDir>
#include <QFileInfo>

#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"

namespace quillon {

QString JoinCommandLine(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

CommandLineWords SplitCommandLine(const QStringList& arguments, const QString& currentDir) {
    CommandLineWords words;
    QStringList switches;
    const QDir dir(currentDir);
    for (const QString& word : arguments) {
        const QString path = word.isEmpty() ? QString() : dir.absoluteFilePath(word);
        const bool named = word.endsWith(QLatin1String(".KVT"), Qt::CaseInsensitive) ||
                           word.endsWith(QLatin1String(".HXF"), Qt::CaseInsensitive);
        if (!path.isEmpty() && (named || QFileInfo(path).isFile()))
            words.files << QDir::cleanPath(path);
        else
            switches << word;
    }
    words.switches = JoinCommandLine(switches);
    return words;
}

QString ParseCmdLine(const QString& commandLine) {
    return Guarded(TraceCat::Utilities, "MDI", "ParseCmdLine", QString(), [&] {
        QString unknown;
        CommandSwitches a = Switches();
        // The search resumes one past the slash, not past the option, so "//t" reports "/" as
        // unknown and then still turns tracing on.
        for (qsizetype i = commandLine.indexOf(QLatin1Char('/')); i >= 0;
             i = commandLine.indexOf(QLatin1Char('/'), i + 1)) {
            if (i + 1 >= commandLine.size()) break;  // a "/" at the very end names no option
            const QChar c = commandLine.at(i + 1).toLower();
            switch (c.unicode()) {
            case 't': SetTracing(true); break;
            case 'd': a.developmentMode = true; break;
            case 'a': a.allTabs = true; break;
            case 'e': a.errorTrapping = false; break;
            case 's': a.beepOn = false; break;
            case '*': a.stringMarking = true; break;
            default:
                unknown += commandLine.at(i + 1);
                SetCommandSwitches(a);  // the message obeys the switches given before it ("/s")
                MsgBoxExclaim(DllLoadString(1018));
                break;
            }
        }
        SetCommandSwitches(a);
        return unknown;
    });
}

}  // namespace quillon
