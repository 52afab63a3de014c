// quillon-report's option table and parser: which command takes which option, repeated options,
// the sensitivity and risk options.

#include <gtest/gtest.h>

#include <QMap>
#include <QTextStream>

#include "cli/Commands.h"

using namespace quillon;

namespace {

// A value for every option of the table, and a command line of a command that takes it.
struct OptionUse {
    // The words that follow the option on the command line: none for a switch such as --force, one
    // for --years, two for --report, whose "view 2" is two separate words.
    QStringList values;
    // A command line that accepts the option but does not yet hold it; with the option already in
    // it, a single use would count as a repetition. The entries for --from and --out-dir carry one
    // another for that reason.
    QStringList command;
};

// The map is built on the first call and shared after that. It has to cover the names in
// ReportOptionTable(): a new option in that table makes the first test fail until a use is added
// here.
const QMap<QString, OptionUse>& Uses() {
    static const QMap<QString, OptionUse> uses = {
        {"--defaults", {{}, {"run"}}},
        {"--view", {{"3"}, {"run", "F.KVT"}}},
        {"--format", {{"csv"}, {"sensitivity", "F.KVT"}}},
        {"--trace", {{"t.log"}, {"risk", "F.KVT"}}},
        {"--out", {{"o.pdf"}, {"pdf", "F.KVT"}}},
        {"--report", {{"view", "2"}, {"pdf", "F.KVT", "--out", "o.pdf"}}},
        {"--profile-summary", {{}, {"pdf", "F.KVT", "--out", "o.pdf"}}},
        {"--risk-appendix", {{}, {"pdf", "F.KVT", "--out", "o.pdf"}}},
        {"--glance", {{}, {"pdf", "F.KVT", "--out", "o.pdf"}}},
        {"--paper", {{"a4"}, {"pdf", "F.KVT", "--out", "o.pdf"}}},
        {"--runs", {{"50"}, {"risk", "F.KVT"}}},
        {"--seed", {{"9"}, {"risk", "F.KVT"}}},
        {"--company", {{"Acme"}, {"new", "N.KVT"}}},
        {"--contact", {{"Jo"}, {"new", "N.KVT"}}},
        {"--compare", {{"other"}, {"new", "N.KVT"}}},
        {"--compare-name", {{"Rival"}, {"new", "N.KVT"}}},
        {"--years", {{"5"}, {"new", "N.KVT"}}},
        {"--set", {{"NetworkUsrs=250"}, {"new", "N.KVT"}}},
        {"--from", {{"p.csv"}, {"new", "--out-dir", "d"}}},
        {"--out-dir", {{"d"}, {"new", "--from", "p.csv"}}},
        {"--force", {{}, {"new", "N.KVT"}}},
        {"--add", {{"Cautious"}, {"scenarios", "F.KVT"}}},
        {"--remove", {{"Cautious"}, {"scenarios", "F.KVT"}}},
    };
    return uses;
}

// The command line with the option given times times.
QStringList CommandLine(const QString& option, int times) {
    // The const map's operator[] returns a copy, which this reference keeps alive to the end of
    // the function. For a name that is not in the map it would be an empty use, and the line would
    // lack its command, so the test checks contains() first.
    const OptionUse& use = Uses()[option];
    QStringList args = use.command;
    // For example, --report given twice yields pdf F.KVT --out o.pdf --report view 2 --report view
    // 2: name and values are repeated together, after the complete command.
    for (int i = 0; i < times; ++i) args << option << use.values;
    return args;
}

}  // namespace

TEST(ReportOptions, EveryOptionGivenTwiceIsRefused) {
    for (const ReportOptionDef& option : ReportOptionTable()) {
        const QString name = QString::fromLatin1(option.name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Uses().contains(name)) << "no use of the option in this test";
        ReportOptions opt;
        QString error;
        // A single use has to parse first. Otherwise the refusal of the doubled line could come
        // from a wrong value or command in Uses() and would prove nothing about repetition.
        ASSERT_TRUE(ParseReportArgs(CommandLine(name, 1), opt, error)) << error.toStdString();
        // --set adds one answer each time.
        EXPECT_EQ(ParseReportArgs(CommandLine(name, 2), opt, error), option.repeatable);
        // The whole message is compared, so the refusal must be for the repetition and must name
        // the option as the table does.
        if (!option.repeatable) {
            EXPECT_EQ(error, name + QStringLiteral(" is given more than once"));
        }
    }
    ReportOptions opt;
    QString error;
    // Both uses are the same text, NetworkUsrs=250, and still count as two entries: the parser
    // keeps repeated answers instead of merging them.
    ASSERT_TRUE(ParseReportArgs(CommandLine("--set", 2), opt, error));
    EXPECT_EQ(opt.answers.set.size(), 2);
}

TEST(ReportOptions, PaperIsA4OrLetter) {
    // An empty optional marks a value that must be refused. A4 in capitals is among them, so the
    // match is case-sensitive.
    const QList<std::pair<QString, std::optional<QPageSize::PageSizeId>>> cases = {
        {"a4", QPageSize::A4}, {"letter", QPageSize::Letter}, {"A4", {}}, {"legal", {}}};
    for (const auto& [value, paper] : cases) {
        SCOPED_TRACE(value.toStdString());
        ReportOptions opt;
        QString error;
        const bool ok =
            ParseReportArgs({"pdf", "F.KVT", "--out", "o.pdf", "--paper", value}, opt, error);
        EXPECT_EQ(ok, paper.has_value());
        // On a refusal this compares two empty optionals: a bad value must leave the paper unset
        // and not fall back to a size.
        EXPECT_EQ(opt.paper, paper);
        if (!ok) {
            EXPECT_EQ(error, QStringLiteral("--paper takes a4 or letter, not ") + value);
        }
    }
    ReportOptions opt;
    QString error;
    EXPECT_FALSE(ParseReportArgs({"run", "F.KVT", "--paper", "a4"}, opt, error));
    EXPECT_EQ(error, QStringLiteral("--paper is an option of pdf only"));
}

TEST(ReportOptions, ARepeatedOptionIsAUsageError) {
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    // This goes through the whole tool in process. No F.KVT is made for the test, yet a usage
    // error is expected, so the command line must be judged before the file is looked for.
    const int status = RunReportTool({"run", "F.KVT", "--view", "1", "--view", "2"},
                                     QStringLiteral(QUILLON_PROGRAM_DIR), out, err);
    err.flush();
    EXPECT_EQ(status, ReportExit::Usage);
    EXPECT_TRUE(outText.isEmpty());
    EXPECT_TRUE(errText.startsWith("quillon-report: --view is given more than once\n"))
        << errText.toStdString();
    EXPECT_TRUE(errText.contains("Usage: quillon-report run FILE"));
}

TEST(ReportOptions, EachCommandTakesItsOwnOptions) {
    // error is a part of the expected message and is looked up with contains(), so "no file given"
    // also matches a longer sentence.
    const struct {
        QStringList args;
        const char* error;  // empty: accepted
    } cases[] = {
        {{"risk", "F", "--runs", "50", "--seed", "9", "--format", "json"}, ""},
        {{"--format", "csv", "sensitivity", "F"}, ""},
        {{"pdf", "F", "--out", "o.pdf", "--report", "view", "10"}, ""},
        {{"risk", "F", "--runs", "0"}, "--runs takes a number from 1 to 10000000, not 0"},
        {{"risk", "F", "--seed", "-1"}, "--seed takes a whole number"},
        {{"sensitivity", "F", "--runs", "5"}, "--runs and --seed are options of risk only"},
        {{"run", "F", "--seed", "5"}, "--runs and --seed are options of risk only"},
        {{"risk"}, "no file given"},
        {{"risk", "F", "--view", "2"}, "--view is an option of run only"},
        // An option before the command word is checked once the command is known.
        {{"--view", "2", "sensitivity", "F"}, "--view is an option of run only"},
        {{"pdf", "F", "--out", "o.pdf", "--format", "csv"}, "--format is not an option of pdf"},
        {{"run", "F", "--out", "o.pdf"}, "--out is an option of pdf and xlsx only"},
        {{"xlsx", "F", "--out", "o.xlsx"}, ""},
        {{"xlsx", "F"}, "no output file given (--out OUT.xlsx)"},
        {{"xlsx", "F", "--out", "o.xlsx", "--report", "full"}, "--report is an option of pdf only"},
        {{"pdf", "F", "--out", "o.pdf", "--report", "view"}, "view needs a value"},
        {{"pdf", "F", "--out", "o.pdf", "--report", "view", "11"},
         "--report view takes a view number, not 11"},
        {{"pdf", "F", "--report", "summary", "--profile-summary", "--out", "o.pdf"},
         "--profile-summary belongs to the full report"},
        {{"pdf", "F"}, "no output file given"},
        {{"pdf", "F", "--out", "o.pdf", "--report", "glance"}, ""},
        {{"pdf", "F", "--out", "o.pdf", "--report", "glance", "--glance"},
         "--glance belongs to the full report"},
        {{"run", "F", "--glance"}, "--glance is an option of pdf only"},
        {{"pdf", "F", "--out", ""}, "--out needs a file name"},
        {{"--defaults"}, "no command given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ReportOptions opt;
        QString error;
        // The first character is tested because c.error is a plain pointer; comparing it with ""
        // would compare addresses.
        const bool accepted = *c.error == '\0';
        EXPECT_EQ(ParseReportArgs(c.args, opt, error), accepted) << error.toStdString();
        if (!accepted) {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << error.toStdString();
        }
    }

    ReportOptions opt;
    QString error;
    ASSERT_TRUE(ParseReportArgs({"risk", "F", "--runs", "50", "--seed", "9", "--format", "json"},
                                opt, error));
    EXPECT_EQ(opt.command, ReportCommand::Risk);
    EXPECT_EQ(opt.file, QStringLiteral("F"));
    EXPECT_EQ(opt.runs, 50);
    EXPECT_EQ(opt.seed, 9u);
    EXPECT_EQ(opt.format, ReportFormat::Json);
    // opt still holds the results of the risk line. The checks below therefore also show that a
    // second parse replaces the command left by the first.
    ASSERT_TRUE(
        ParseReportArgs({"pdf", "F", "--out", "o.pdf", "--report", "view", "4"}, opt, error));
    EXPECT_EQ(opt.command, ReportCommand::Pdf);
    EXPECT_EQ(opt.request.kind, ReportKind::CurrentView);
    EXPECT_EQ(opt.request.view, 4);
    EXPECT_EQ(opt.out, QStringLiteral("o.pdf"));
}
