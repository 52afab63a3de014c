/*
 * Turns the command line into a ReportOptions and supplies the usage text. ParseReportArgs walks
 * the arguments once: the option table tells which commands accept an option and how many values
 * follow it, TakeOption stores the values with the checks that need nothing else, and
 * CheckCommandLine then tests what depends on the whole line. Options may stand before the command
 * word, so those are remembered and checked when it turns up. A failure returns false with the
 * reason in error, and opt may then be partly filled.
 */
#include "cli/Options.h"

#include <QFileInfo>
#include <QSet>
#include <cmath>

#include "cli/Exit.h"
#include "model/Feature.h"
#include "model/ParamRanges.h"
#include "model/ProfileFiles.h"
#include "model/RiskSettings.h"
#include "results/ViewCommon.h"
#include "support/Globals.h"

namespace quillon {

// Each row gives the name, the number of values, the commands that take the option, the message
// for the other commands and, for --set alone, leave to repeat it. An empty message makes
// CommandTakes build one: --format with new gives "--format is not an option of new".
const QList<ReportOptionDef>& ReportOptionTable() {
    using namespace CommandBit;
    // Static, so the row pointers that FindOption returns stay valid while ParseReportArgs holds
    // them in beforeCommand.
    static const QList<ReportOptionDef> table = {
        {"--defaults", 0, Reports, "--defaults is an option of the reports, not of new"},
        {"--view", 1, Run, "--view is an option of run only"},
        {"--format", 1, Run | Sensitivity | Risk | Scenarios, ""},
        {"--trace", 1, All, ""},
        {"--out", 1, Pdf | Xlsx, "--out is an option of pdf and xlsx only"},
        {"--report", 1, Pdf, "--report is an option of pdf only"},
        {"--profile-summary", 0, Pdf, "--profile-summary is an option of pdf only"},
        {"--risk-appendix", 0, Pdf, "--risk-appendix is an option of pdf only"},
        {"--glance", 0, Pdf, "--glance is an option of pdf only"},
        {"--paper", 1, Pdf, "--paper is an option of pdf only"},
        {"--runs", 1, Risk, "--runs and --seed are options of risk only"},
        {"--seed", 1, Risk, "--runs and --seed are options of risk only"},
        {"--company", 1, New, "--company is an option of new only"},
        {"--contact", 1, New, "--contact is an option of new only"},
        {"--compare", 1, New, "--compare is an option of new only"},
        {"--compare-name", 1, New, "--compare-name is an option of new only"},
        {"--years", 1, New, "--years is an option of new only"},
        {"--set", 1, New | Scenarios, "--set is an option of new and scenarios only", true},
        {"--from", 1, New, "--from is an option of new only"},
        {"--out-dir", 1, New, "--out-dir is an option of new only"},
        {"--force", 0, New, "--force is an option of new only"},
        {"--add", 1, Scenarios, "--add is an option of scenarios only"},
        {"--remove", 1, Scenarios, "--remove is an option of scenarios only"},
    };
    return table;
}

namespace {

// Ties the word typed by the user to the command and to the bit that stands for it in the option
// table.
struct CommandName {
    const char* word;
    ReportCommand command;
    unsigned bit;
};
// ParseReportArgs knows no command word beyond these. A command missing here would also have no
// bit to test, and CommandTakes would let any option through for it.
constexpr CommandName kCommands[] = {
    {"run", ReportCommand::Run, CommandBit::Run},
    {"pdf", ReportCommand::Pdf, CommandBit::Pdf},
    {"sensitivity", ReportCommand::Sensitivity, CommandBit::Sensitivity},
    {"risk", ReportCommand::Risk, CommandBit::Risk},
    {"new", ReportCommand::New, CommandBit::New},
    {"scenarios", ReportCommand::Scenarios, CommandBit::Scenarios},
    {"xlsx", ReportCommand::Xlsx, CommandBit::Xlsx},
};

// Null for ReportCommand::None, which has no entry; CommandTakes relies on that.
const CommandName* FindCommand(ReportCommand c) {
    for (const CommandName& n : kCommands)
        if (n.command == c) return &n;
    return nullptr;
}

// The match is exact and case-sensitive, with the dashes included.
const ReportOptionDef* FindOption(const QString& name) {
    for (const ReportOptionDef& s : ReportOptionTable())
        if (name == QLatin1String(s.name)) return &s;
    return nullptr;
}

// Whether the command takes the option; the reason in error when it does not.
bool CommandTakes(ReportCommand command, const ReportOptionDef& option, QString& error) {
    const CommandName* c = FindCommand(command);
    // Without a command nothing can be refused yet, so the option passes; ParseReportArgs asks
    // again once the command is known.
    if (!c || (option.commands & c->bit)) return true;
    error = *option.elsewhere
                ? QString::fromLatin1(option.elsewhere)
                : QLatin1String(option.name) + QStringLiteral(" is not an option of ") +
                      QLatin1String(c->word);
    return false;
}

// Takes --view: a view number from 1 to 7.
bool TakeView(const QString& v, ReportOptions& opt, QString& error) {
    bool ok = false;
    opt.view = v.toInt(&ok);
    // toInt gives 0 with ok false for text that is not a number. The 0 that stands for all views
    // in a report is what opt.view holds when the option is absent, and it cannot be asked for by
    // number.
    if (!ok || !IsValidView(opt.view)) {
        error = QStringLiteral("--view takes a view number from 1 to 7, not ") + v;
        return false;
    }
    return true;
}

// Takes --format: text, csv or json.
bool TakeFormat(const QString& v, ReportOptions& opt, QString& error) {
    // The comparison is exact, so "CSV" in capitals is an unknown format.
    if (v == QLatin1String("text"))
        opt.format = ReportFormat::Text;
    else if (v == QLatin1String("csv"))
        opt.format = ReportFormat::Csv;
    else if (v == QLatin1String("json"))
        opt.format = ReportFormat::Json;
    else {
        error = QStringLiteral("unknown format: ") + v;
        return false;
    }
    return true;
}

// Takes --report: summary, full, glance, or view with the view's number as the second value.
bool TakeReport(const QStringList& values, ReportOptions& opt, QString& error) {
    const QString v = values.value(0);
    if (v == QLatin1String("summary")) {
        opt.request.kind = ReportKind::ExecutiveSummary;
    } else if (v == QLatin1String("full")) {
        opt.request.kind = ReportKind::Full;
    } else if (v == QLatin1String("glance")) {
        opt.request.kind = ReportKind::Glance;
    } else if (v == QLatin1String("view")) {
        // The second value is present whenever the first is "view", because ParseReportArgs has
        // already refused a line that ends there.
        const QString n = values.value(1);
        bool ok = false;
        opt.request.view = n.toInt(&ok);
        // A comparison has up to ten views; an analysis is checked for 1 to 7 once the
        // file's kind is known.
        if (!ok || opt.request.view < 1 || opt.request.view > MaxFeatureViews) {
            error = QStringLiteral("--report view takes a view number, not ") + n;
            return false;
        }
        // The kind is set only after the number has passed, so a refused number does not leave a
        // request for a single view behind.
        opt.request.kind = ReportKind::CurrentView;
    } else {
        error = QStringLiteral("unknown report: ") + v;
        return false;
    }
    return true;
}

// Takes --runs: the number of risk draws, within the bounds a run allows.
bool TakeRuns(const QString& v, ReportOptions& opt, QString& error) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < RiskMinRuns || n > RiskMaxRuns) {
        // The user's text is appended after the arg calls, so a "%1" typed by the user is shown as
        // it is and not taken for a placeholder. Both bounds are themselves allowed.
        error = QStringLiteral("--runs takes a number from %1 to %2, not ")
                    .arg(RiskMinRuns)
                    .arg(RiskMaxRuns) +
                v;
        return false;
    }
    opt.runs = n;
    return true;
}

// Takes --seed: any unsigned 64-bit number.
bool TakeSeed(const QString& v, ReportOptions& opt, QString& error) {
    bool ok = false;
    const qulonglong s = v.toULongLong(&ok);
    // Zero is a valid seed, so ok decides here and not the value.
    if (!ok) {
        error = QStringLiteral(
                    "--seed takes a whole number from 0 to 18446744073709551615, "
                    "not ") +
                v;
        return false;
    }
    opt.seed = s;
    return true;
}

// Takes --set KEY=VALUE: one answer of a new analysis under a known key.
bool TakeSet(const QString& v, ReportOptions& opt, QString& error) {
    const qsizetype eq = v.indexOf(QLatin1Char('='));
    // Covers both a missing "=" (-1) and an empty key (0). Only the first "=" splits:
    // NetworkUsrs=250 has it at 11, which gives the key NetworkUsrs and the value 250, and a later
    // "=" would stay in the value.
    if (eq <= 0) {
        error = QStringLiteral("--set takes KEY=VALUE, not ") + v;
        return false;
    }
    const QString key = v.left(eq);
    // TakeNewAnswer also accepts names such as years and company, so without this test --set
    // years=5 would quietly act as --years 5.
    if (!CommonParameterKeys().contains(key)) {
        error = QStringLiteral("--set: unknown key ") + key + QStringLiteral(" (keys: ") +
                CommonParameterKeys().join(QStringLiteral(", ")) + QLatin1Char(')');
        return false;
    }
    return TakeNewAnswer(key, v.mid(eq + 1), opt.answers, error);
}

// Takes an option whose value is a file name (--trace, --out, --from, --out-dir) into target.
bool TakeFileName(const QString& name, const QString& v, QString& target, QString& error) {
    // An empty name has to be refused here, because the later checks read an empty out, from or
    // outDir as an option that was not given.
    if (v.isEmpty()) {
        error = name + QStringLiteral(" needs a file name");
        return false;
    }
    target = v;
    return true;
}

// Stores the value(s) of one option, checked as far as they can be without the file.
bool TakeOption(const QString& name, const QStringList& values, ReportOptions& opt,
                QString& error) {
    // value(0) gives an empty string for the options without a value, where indexing the list
    // would go past its end.
    const QString v = values.value(0);
    if (name == QLatin1String("--defaults")) {
        opt.defaults = true;
    } else if (name == QLatin1String("--view")) {
        return TakeView(v, opt, error);
    } else if (name == QLatin1String("--format")) {
        return TakeFormat(v, opt, error);
    } else if (name == QLatin1String("--trace")) {
        return TakeFileName(name, v, opt.traceFile, error);
    } else if (name == QLatin1String("--out")) {
        return TakeFileName(name, v, opt.out, error);
    } else if (name == QLatin1String("--report")) {
        return TakeReport(values, opt, error);
    } else if (name == QLatin1String("--profile-summary")) {
        opt.request.profileSummary = true;
    } else if (name == QLatin1String("--risk-appendix")) {
        opt.request.riskAppendix = true;
    } else if (name == QLatin1String("--glance")) {
        opt.request.glance = true;
    } else if (name == QLatin1String("--paper")) {
        if (v == QLatin1String("a4")) {
            opt.paper = QPageSize::A4;
        } else if (v == QLatin1String("letter")) {
            opt.paper = QPageSize::Letter;
        } else {
            error = QStringLiteral("--paper takes a4 or letter, not ") + v;
            return false;
        }
    } else if (name == QLatin1String("--runs")) {
        return TakeRuns(v, opt, error);
    } else if (name == QLatin1String("--seed")) {
        return TakeSeed(v, opt, error);
    } else if (name == QLatin1String("--set")) {
        // Checked once the command is known (its keys depend on it).
        opt.sets << v;
    } else if (name == QLatin1String("--add")) {
        opt.addScenario = v;
    } else if (name == QLatin1String("--remove")) {
        opt.removeScenario = v;
    } else if (name == QLatin1String("--from")) {
        return TakeFileName(name, v, opt.from, error);
    } else if (name == QLatin1String("--out-dir")) {
        return TakeFileName(name, v, opt.outDir, error);
    } else if (name == QLatin1String("--force")) {
        opt.force = true;
    } else if (name.startsWith(QLatin1String("--"))) {
        // What remains is --company, --contact, --compare, --compare-name and --years, whose names
        // without the dashes are the names of the answers. An option added to the table without a
        // branch above would end here too, and fail as an unknown answer.
        return TakeNewAnswer(name.mid(2), v, opt.answers, error);
    }
    return true;
}

bool CheckNewCommandLine(ReportOptions& opt, QString& error) {
    // The --set values were only collected during the parse, since scenarios takes other keys than
    // new. They become answers here in the order given, after --company and the other direct
    // options.
    for (const QString& v : opt.sets)
        if (!TakeSet(v, opt, error)) return false;
    // Passes when both are given or neither is.
    if (opt.from.isEmpty() != opt.outDir.isEmpty()) {
        error = QStringLiteral("--from and --out-dir go together");
        return false;
    }
    // Exactly one of --from and a file must be given. With neither, both sides are true and the
    // message asks for a file; with both, both sides are false and the message says that --from
    // takes none.
    if (opt.from.isEmpty() == opt.file.isEmpty()) {
        error =
            opt.from.isEmpty()
                ? QStringLiteral("no file given (new OUT.KVT, or --from FILE.csv --out-dir DIR)")
                : QStringLiteral("--from makes the files in --out-dir: it takes no file");
        return false;
    }
    // Only the part after the last dot counts, in capitals or not: with the extension KVT,
    // plan.v2.kvt is accepted and plan.kvt.bak is not.
    if (!opt.file.isEmpty() &&
        QFileInfo(opt.file).suffix().compare(Names().extCommon, Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("the new analysis is a .") + Names().extCommon +
                QStringLiteral(" file, not ") + opt.file;
        return false;
    }
    // With --from the command line's answers are those of every row, which may complete them.
    return !opt.from.isEmpty() || CheckNewAnswers(opt.answers, error);
}

// scenarios: --add with its figures, or --remove; a change needs an analysis file.
bool CheckScenariosCommandLine(const ReportOptions& opt, QString& error) {
    if (opt.addScenario && opt.removeScenario) {
        error = QStringLiteral("--add and --remove do not go together");
        return false;
    }
    // Figures without --add have no scenario to go to, and this also refuses --set beside
    // --remove.
    if (!opt.sets.isEmpty() && !opt.addScenario) {
        error = QStringLiteral("--set of scenarios gives the figures of --add NAME");
        return false;
    }
    // Only the KEY=VALUE form is tested here; neither the key nor the number is looked at.
    for (const QString& v : opt.sets)
        if (v.indexOf(QLatin1Char('=')) <= 0) {
            error = QStringLiteral("--set takes KEY=VALUE, not ") + v;
            return false;
        }
    if ((opt.addScenario || opt.removeScenario) && opt.defaults) {
        error = QStringLiteral("--add and --remove change an analysis file, not the defaults");
        return false;
    }
    return true;
}

// The checks that need the whole command line.
bool CheckCommandLine(ReportOptions& opt, QString& error) {
    if (opt.command == ReportCommand::None) {
        error = QStringLiteral("no command given");
        return false;
    }
    // new leaves before the file checks below because its file is the one to be made, and with
    // --from there is none at all.
    if (opt.command == ReportCommand::New) return CheckNewCommandLine(opt, error);
    if (opt.command == ReportCommand::Scenarios && !CheckScenariosCommandLine(opt, error))
        return false;
    // Equal sides mean an error either way. --defaults with a file gives true on both sides;
    // neither of them gives false on both. Just one of the two makes the sides differ, and the
    // line passes.
    if (opt.defaults == !opt.file.isEmpty()) {
        error = opt.defaults ? QStringLiteral("--defaults takes no file")
                             : QStringLiteral("no file given");
        return false;
    }
    if (opt.command == ReportCommand::Xlsx && opt.out.isEmpty()) {
        error = QStringLiteral("no output file given (--out OUT.xlsx)");
        return false;
    }
    // The checks from here on concern pdf alone.
    if (opt.command != ReportCommand::Pdf) return true;
    if (opt.out.isEmpty()) {
        error = QStringLiteral("no output file given (--out OUT.pdf)");
        return false;
    }
    // The three additions are compared with the report kind only now, so --glance may stand before
    // or after --report on the line.
    if (opt.request.profileSummary && opt.request.kind != ReportKind::Full) {
        error = QStringLiteral("--profile-summary belongs to the full report");
        return false;
    }
    if (opt.request.riskAppendix && opt.request.kind != ReportKind::Full) {
        error = QStringLiteral("--risk-appendix belongs to the full report");
        return false;
    }
    if (opt.request.glance && opt.request.kind != ReportKind::Full) {
        error = QStringLiteral("--glance belongs to the full report");
        return false;
    }
    return true;
}

}  // namespace

// Serves the options of new and the --set keys alike, with the name given without dashes. A
// refused value leaves answers as it was, because each branch stores only after its checks.
bool TakeNewAnswer(const QString& name, const QString& value, NewAnalysisAnswers& answers,
                   QString& error) {
    if (name == QLatin1String("company")) {
        answers.company = value;
    } else if (name == QLatin1String("contact")) {
        answers.contact = value;
    } else if (name == QLatin1String("compare")) {
        if (value != QLatin1String("existing") && value != QLatin1String("other")) {
            error = QStringLiteral("--compare takes existing or other, not ") + value;
            return false;
        }
        // "existing" is stored as false, which CheckNewAnswers then refuses beside a compare-name.
        answers.other = value == QLatin1String("other");
    } else if (name == QLatin1String("compare-name")) {
        // Trimming serves the test only: a name of nothing but spaces is refused, while any other
        // name is stored with its spaces.
        if (value.trimmed().isEmpty()) {
            error = QStringLiteral("--compare-name needs a name");
            return false;
        }
        answers.compareName = value;
    } else if (name == QLatin1String("years")) {
        bool ok = false;
        const int years = value.toInt(&ok);
        // The message lists three values, so it holds only while MaxNumYears is MinNumYears + 2.
        // The usage text spells the years out as 4|5|6 and would have to change along with the
        // constants.
        if (!ok || years < MinNumYears || years > MaxNumYears) {
            error = QStringLiteral("--years takes %1, %2 or %3, not ")
                        .arg(MinNumYears)
                        .arg(MinNumYears + 1)
                        .arg(MaxNumYears) +
                    value;
            return false;
        }
        answers.years = years;
    } else if (CommonParameterKeys().contains(name)) {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            error = name + QStringLiteral(" takes a number, not ") + value;
            return false;
        }
        // Appended without a search for the same key, so a key given twice stays in the list
        // twice, in the order given.
        answers.set.append({name, v});
    } else {
        error = QStringLiteral("unknown answer: ") + name;
        return false;
    }
    return true;
}

// Has to run after the last answer is in, because --compare-name may come before --compare on the
// line.
bool CheckNewAnswers(NewAnalysisAnswers& answers, QString& error) {
    // A name for the comparison means another network; with the existing one it has no place.
    if (answers.compareName) {
        if (answers.other == false) {
            error = QStringLiteral(
                "--compare-name names another network: not with --compare "
                "existing");
            return false;
        }
        // --compare-name alone is enough: the answer becomes the same as with --compare other.
        answers.other = true;
    }
    return true;
}

bool ParseReportArgs(const QStringList& args, ReportOptions& opt, QString& error) {
    // Starts from the defaults, so nothing from an earlier parse remains in opt.
    opt = ReportOptions();
    QSet<QString> given;
    // Options before the command word are checked against it once it is known.
    QList<const ReportOptionDef*> beforeCommand;
    for (int i = 0; i < args.size(); ++i) {
        // Refers to the option's own element, so the messages further down still name the option
        // after i has moved on to its values.
        const QString& a = args[i];
        // Help ends the parse at once and skips the checks of the whole line, so "run --help"
        // succeeds without a file. Mistakes before it are still reported, and a --help that stands
        // where a value is expected is taken as that value.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            opt.help = true;
            return true;
        }
        if (a.startsWith(QLatin1String("--"))) {
            const ReportOptionDef* option = FindOption(a);
            if (!option) {
                error = QStringLiteral("unknown option: ") + a;
                return false;
            }
            // The name is looked up first and only then tested for repetition, so an unknown
            // option given twice is reported as unknown.
            if (given.contains(a) && !option->repeatable) {
                error = a + QStringLiteral(" is given more than once");
                return false;
            }
            given.insert(a);
            if (!CommandTakes(opt.command, *option, error)) return false;
            // Accepted for now without knowing the command; the loop after the command word is
            // found tests it again.
            if (opt.command == ReportCommand::None) beforeCommand << option;
            QStringList values;
            for (int k = 0; k < option->values; ++k) {
                if (i + 1 >= args.size()) {
                    error = a + QStringLiteral(" needs a value");
                    return false;
                }
                // The next argument is taken whatever it looks like, even with leading dashes, so
                // "--out --force" names a file called --force.
                values << args[++i];
                // "--report view N": the word view takes the view number.
                if (a == QLatin1String("--report") && values.last() == QLatin1String("view")) {
                    // The table counts one value for --report, so the number after "view" is
                    // fetched in addition: "--report view 3" reaches TakeReport as the two values
                    // view and 3.
                    if (i + 1 >= args.size()) {
                        error = QStringLiteral("view needs a value");
                        return false;
                    }
                    values << args[++i];
                }
            }
            if (!TakeOption(a, values, opt, error)) return false;
        } else if (opt.command == ReportCommand::None) {
            // The first argument that is neither an option nor a value has to be the command.
            // Later ones are not compared with the command words, so "run pdf" reports a file
            // named pdf.
            for (const CommandName& c : kCommands)
                if (a == QLatin1String(c.word)) opt.command = c.command;
            if (opt.command == ReportCommand::None) {
                error = QStringLiteral("unknown command: ") + a;
                return false;
            }
            // "--view 3 pdf" fails here with the message that --view belongs to run, the same as
            // "pdf --view 3" gives at once.
            for (const ReportOptionDef* option : beforeCommand)
                if (!CommandTakes(opt.command, *option, error)) return false;
        } else if (opt.file.isEmpty()) {
            // An argument with a single dash other than -h also lands here and is taken as a file
            // name.
            opt.file = a;
        } else {
            error = QStringLiteral("only one file can be reported: ") + a;
            return false;
        }
    }
    return CheckCommandLine(opt, error);
}

namespace {

// The exit statuses as the usage text lists them: the number, then its meaning wrapped at 80
// columns under itself.
QString ExitStatusLines() {
    constexpr int kIndent = 5;
    constexpr int kWidth = 80;
    QString text;
    for (const auto& [status, meaning] : ReportExitStatuses()) {
        // Two spaces and the number padded to three columns make the five of kIndent, so the
        // meaning starts in the same column as the continuation lines.
        QString line = QStringLiteral("  ") + QString::number(status).leftJustified(kIndent - 2);
        int used = kIndent;
        bool first = true;
        for (const QString& word : meaning.split(QLatin1Char(' '))) {
            // The 1 is the space before the word: at column 74 a word of five letters ends at 80
            // and stays, while one of six goes to the next line. The first word of a line is not
            // tested, so a word too long for any line is written whole and does not cause empty
            // lines.
            if (!first && used + 1 + word.size() > kWidth) {
                line += QLatin1Char('\n') + QString(kIndent, QLatin1Char(' '));
                used = kIndent;
                first = true;
            }
            if (!first) {
                line += QLatin1Char(' ');
                ++used;
            }
            line += word;
            // used counts the columns of the current line only; line itself also holds the lines
            // before it, so its size would not do.
            used += int(word.size());
            first = false;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

// Only the exit statuses are generated. The options, their values and the limits in the text are
// written by hand, so a change to the option table or to the parsing needs its counterpart here.
QString ReportUsage() {
    const QString text = QStringLiteral(
        "Usage: quillon-report run FILE [--view N] [--format text|csv|json]\n"
        "       quillon-report run --defaults [--view N] [--format text|csv|json]\n"
        "       quillon-report pdf FILE --out OUT.pdf [--report summary|view N|full]\n"
        "                          [--glance] [--profile-summary] [--risk-appendix]\n"
        "                          [--paper a4|letter]\n"
        "       quillon-report pdf FILE --out OUT.pdf --report glance [--paper a4|letter]\n"
        "       quillon-report sensitivity FILE [--format text|csv|json]\n"
        "       quillon-report risk FILE [--runs N] [--seed S] [--format text|csv|json]\n"
        "       quillon-report new OUT.KVT [--company C] [--contact N] [--years 4|5|6]\n"
        "                          [--compare existing|other] [--compare-name NAME]\n"
        "                          [--set KEY=VALUE]... [--force]\n"
        "       quillon-report new --from FILE.csv --out-dir DIR [the options of new]\n"
        "       quillon-report scenarios FILE [--format text|csv|json]\n"
        "       quillon-report scenarios FILE --add NAME [--set KEY=VALUE]... [--format F]\n"
        "       quillon-report scenarios FILE --remove NAME [--format F]\n"
        "       quillon-report xlsx FILE --out OUT.xlsx\n"
        "       quillon-report --help\n"
        "\n"
        "Opens an analysis (a common file .KVT with the data file it names, or a data file\n"
        ".HX4), runs the models and writes the result table of every view as the analysis\n"
        "window shows it, then the net present value, the rate of return and the payback.\n"
        "sensitivity runs the models with each estimated input at its low and its high and\n"
        "lists the inputs by the swing of the net present value; risk draws every input\n"
        "from its range N times (10,000 unless the analysis says otherwise) and gives the\n"
        "spread of the figures. Both take the ranges saved with the analysis.\n"
        "A feature comparison (.HXF, or FEATURE.DAT) gives its category tables, the summary\n"
        "with every category expanded and the mandatory-requirements text instead.\n"
        "\n"
        "  --defaults      use the defaults file instead of FILE\n"
        "  --view N        only view N (1 Implementation ... 7 Summary)\n"
        "  --format F      text (default), csv, or json (cell texts, raw numbers, charts and\n"
        "                  results texts)\n"
        "  --runs N        risk: the number of runs\n"
        "  --seed S        risk: the seed of the random draws (the same seed, the same figures)\n"
        "  --trace FILE    trace into FILE (appended); without it nothing is written\n"
        "Each option may be given once; an option of another command is refused.\n"
        "\n"
        "pdf writes the printed report into OUT.pdf: the full report (cover sheet, executive\n"
        "summary, the seven views) unless --report asks for the executive summary, one\n"
        "view, or the business case at a glance (one page: NPV, rate of return, payback,\n"
        "savings, the inputs that move the NPV most and its spread over a risk run whose\n"
        "runs and seed it names); --glance puts that page into a full report as page 2;\n"
        "--profile-summary adds the appendix that lists every input to a full report,\n"
        "--risk-appendix the sensitivity and risk appendix (its tornado, NPV histogram and\n"
        "risk figures, with the runs and seed saved with the analysis); --paper prints it on\n"
        "A4 or letter paper, without it on letter in the United States and Canada (by the\n"
        "country of the international settings) and on A4 elsewhere. For a feature\n"
        "comparison it prints every category's table and then the summary (table, chart\n"
        "and mandatory-requirements text), or with --report view N that one view.\n"
        "new makes an analysis as File > New does: the defaults, the answers given (the\n"
        "customer's company and contact, the network to compare with, the years, and with\n"
        "--set any key of the data file's Common Parameters, such as NetworkUsrs=250), the\n"
        "defaults that follow from them and the exchange rate; it writes OUT.KVT and its data\n"
        "file OUT.HX4 and names them on standard output. --compare-name names the other\n"
        "network. --from makes one analysis for each row of FILE.csv, whose first row names\n"
        "the columns (company, contact, compare, compare-name, years, or a key), into DIR,\n"
        "named after the company; a bad row is reported with its line number and the others\n"
        "are made (exit status 4). An existing file is replaced only with --force.\n"
        "scenarios lists the named scenarios saved with the analysis beside the base case:\n"
        "NPV, rate of return, payback and cumulative savings of each year. --add NAME adds\n"
        "the scenario, or replaces the one of that name, with the figures of --set (a key of\n"
        "an input of sensitivity, such as UserSalary=31200, in the input's unit); --remove\n"
        "NAME deletes one. Either saves the data file in place of the old one (atomically),\n"
        "then lists the scenarios.\n"
        "  --add NAME      scenarios: add or replace the scenario NAME\n"
        "  --remove NAME   scenarios: delete the scenario NAME\n"
        "  --set KEY=VALUE new: an answer; scenarios: a figure of --add (as often as needed)\n"
        "xlsx writes the analysis as a workbook into OUT.xlsx: the inputs as named cells, each\n"
        "view's table with every figure a formula over them, the steps between on a\n"
        "calculation sheet, and the cells NPV, IRR and Payback; a spreadsheet recalculates it\n"
        "to the program's figures and follows changed inputs.\n"
        "  --help          this text\n"
        "\n"
        "No output replaces a file the command reads (the analysis, its data file, the\n"
        "settings, defaults, FEATURE.DAT) or anything that is not a regular file; only\n"
        "scenarios --add and --remove save the data file whose scenarios they change.\n"
        "\n"
        "Exit status (the messages are on standard error):\n");
    return text + ExitStatusLines();
}

}  // namespace quillon
