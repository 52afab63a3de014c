// Results and presentation texts: the template files and their index, the value lists of every
// view and comparison, and the filling of the markers.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <limits>

#include "../common/ResultsTestSupport.h"
#include "document/ProgramState.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "support/Cp1252.h"
#include "support/Ini.h"
#include "support/Msg.h"

using namespace quillon;
using quillon::testing_support::ResultsTest;

namespace {

// Checks the path from a template file on disk to a finished sentence. A test writes its templates
// and a QUILLON.INI that names them into a temporary program directory, and the init calls index
// the entries found there. A look-up by entry name then fetches a template, and the build and
// value-list calls fill its markers from the parms and results that the base fixture holds. The
// order matters: files and settings come first, then init, then look-ups. Tests of the value lists
// and of the filling alone skip the files and set figures directly.
class ViewTextTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        ResetProgramState();
        // Comes after ResetProgramState, so that the reset cannot undo the directory set here.
        SetProgramDirectory(dir_.path());
        // Cleared at both ends of a test, so that settings read through one temporary directory do
        // not reach the next test.
        IniClearCache();
    }
    void TearDown() override {
        // Runs while dir_ still exists: the directory goes with the fixture object, after
        // TearDown, and the program state is reset before that.
        ResetProgramState();
        IniClearCache();
        ResultsTest::TearDown();
    }
    // Writes a file of the program directory (Windows-1252, as shipped).
    void write(const QString& name, const QByteArray& bytes) {
        // WriteOnly truncates, so writing the same name twice replaces the file. The assertion
        // below leaves only this helper when it fails; the calling test runs on with the failure
        // recorded.
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // The file just written may be QUILLON.INI itself, so settings read earlier are dropped
        // with each write.
        IniClearCache();
    }
    // Writes both keys each time. An empty argument leaves its key present without a value, which
    // is how a test says that no file is named.
    void settings(const QString& viewText, const QString& resultsText) {
        write(QStringLiteral("QUILLON.INI"),
              ("[Files]\r\nViewText=" + viewText + "\r\nResultsText=" + resultsText + "\r\n")
                  .toLatin1());
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with an empty
    // directory, removed when the object is destroyed.
    QTemporaryDir dir_;
};

// The text packs the edge cases together: blanks round an unquoted field are trimmed, a comma or
// line break inside quotes stays, and the text between a closing quote and the next comma is
// dropped. The line end after that comma and the blank line before $Name give no empty fields, so
// five fields come out.
TEST(TemplateFields, CommaDelimitedReading) {
    const QString text = QStringLiteral(
        "  plain  , \"quoted, with comma\" junk ,\r\n\"two\r\nlines\",last\n\n$Name\r\n");
    QStringList fields;
    // Carries the reading position from one call to the next; the reader moves it forward and
    // returns false once no field is left.
    qint64 pos = 0;
    QString f;
    while (ReadNextField(text, pos, f)) fields << f;
    EXPECT_EQ(fields,
              (QStringList{"plain", "quoted, with comma", "two\r\nlines", "last", "$Name"}));
    // The trailing line end is consumed too, so the position ends on the length of the text and
    // not just behind the last field.
    EXPECT_EQ(pos, text.size());
}

TEST_F(ViewTextTest, IndexAndLookupOfTheResultsFile) {
    // An entry is a field that starts with $, followed by its template. The first line has no such
    // field and stays out of the index; the last entry shows that quotes are optional, even with a
    // blank in the name.
    write(QStringLiteral("RES.TXT"),
          "\"A comment line, ignored\"\r\n"
          "\"$ImplementationE\",\"Corvane costs %s today, %s in all, against %s.\"\r\n"
          "\"$SummaryE\",\"first\"\r\n"
          "\"$SummaryE\",\"second\"\r\n"
          "$Downtime AnalysisO,Unquoted template\r\n");
    settings(QStringLiteral("NONE.TXT"), QStringLiteral("RES.TXT"));
    ASSERT_TRUE(ViewResultsInit());
    const QList<TextEntry>& index = ViewResultsIndex();
    // Four, not three: both SummaryE entries are indexed, in file order, which leaves the Downtime
    // entry at position 3.
    ASSERT_EQ(index.size(), 4);
    EXPECT_EQ(index[0].name, "ImplementationE");
    EXPECT_EQ(index[3].name, "Downtime AnalysisO");
    // With a duplicate name the first entry wins.
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("SummaryE")), "first");
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("Downtime AnalysisO")),
              "Unquoted template");
    // Names are matched with regard to case, and a name that is not found gives an empty text.
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("summarye")), "");
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("Missing")), "");

    // The yearly arrays are used from index 1 to 6. Six years of 1000 and 2000 give the totals
    // $6,000 and $12,000 expected below.
    for (int y = 1; y <= 6; ++y) {
        results.ImpResults[y].TotalCost = 1000;
        results.ImpResults[y].CmpTotalCost = 2000;
    }
    // The markers take their values in order: the cost of year 1, the total of the six years, then
    // the other side's total.
    EXPECT_EQ(BuildResultsText(1, sGetViewSectionNameForPresText(1, 1), parms, results),
              "Corvane costs $1,000 today, $6,000 in all, against $12,000.");
}

// The template's text is kept between look-ups, but a file changed on disk is read again: the
// look-ups give what the file holds now, at the positions the index found.
TEST_F(ViewTextTest, LookUpReadsAChangedTemplateAgain) {
    write(QStringLiteral("RES.TXT"), "\"$SummaryE\",\"first\"\r\n\"$SavingsE\",\"other\"\r\n");
    settings(QStringLiteral("NONE.TXT"), QStringLiteral("RES.TXT"));
    // The one init of this test. The look-ups after each rewrite rely on the positions found here,
    // so the rewrites must leave the start of the SummaryE entry where it was.
    ASSERT_TRUE(ViewResultsInit());
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("SummaryE")), "first");
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("SavingsE")), "other");
    // The same size, another text; then a longer one.
    write(QStringLiteral("RES.TXT"), "\"$SummaryE\",\"FIRST\"\r\n\"$SavingsE\",\"OTHER\"\r\n");
    {
        // A time of change of its own, whatever the file system's clock step.
        QFile f(dir_.filePath(QStringLiteral("RES.TXT")));
        // ReadWrite keeps the contents, where WriteOnly would empty the file; setFileTime needs
        // the file open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The size has not changed, so the time is what tells the two files apart. Ten seconds
        // ahead differs from the first write even where the file system stores coarse times.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(10),
                                  QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("SummaryE")), "FIRST");
    // The longer text moves the SavingsE entry away from its indexed position, so only SummaryE,
    // which starts at the same place, is looked up afterwards.
    write(QStringLiteral("RES.TXT"),
          "\"$SummaryE\",\"first again\"\r\n\"$SavingsE\",\"other\"\r\n");
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("SummaryE")), "first again");
    // Gone: the look-up fails with the program's message, nothing kept is shown.
    ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("RES.TXT"))));
    // Created just before the failing look-up, so that the single text counted below is the
    // message of that look-up.
    ScriptedResponder responder;
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("SummaryE")), "");
    EXPECT_EQ(responder.texts.size(), 1);
}

TEST_F(ViewTextTest, MissingFilesAndNames) {
    // The first key is present but empty, the second names a file that does not exist: the two
    // ways of having no template behave differently.
    settings(QString(), QStringLiteral("GONE.TXT"));
    EXPECT_FALSE(ViewTextInit());  // no name: no message
    ScriptedResponder responder;
    EXPECT_FALSE(ViewResultsInit());
    ASSERT_EQ(responder.texts.size(), 1);
    EXPECT_TRUE(responder.texts[0].contains("Could not load the results text file: GONE.TXT"))
        << responder.texts[0].toStdString();
    // A failed init leaves an empty index, so the look-up below finds nothing and returns an empty
    // text.
    EXPECT_TRUE(ViewResultsIndex().isEmpty());
    EXPECT_EQ(ViewResultsSetCurrentEntry(QStringLiteral("ImplementationE")), "");

    // A name that points outside the program directory is not followed.
    settings(QStringLiteral("../VIEW.TXT"), QString());
    EXPECT_FALSE(ViewTextInit());
    // Two messages in all: one for GONE.TXT and one for the name with the parent directory in it.
    // The look-up in the empty index added none.
    EXPECT_EQ(responder.texts.size(), 2);
    EXPECT_TRUE(responder.texts[1].contains("Detailed Analysis presentation text file"));
}

// An entry name is the view's name followed by a letter for the comparison: N for 0, E for 1 and O
// for 2. The names must match the $ entries of the template files to the letter, since look-ups
// regard case.
TEST_F(ViewTextTest, EntryNames) {
    EXPECT_EQ(sGetViewSectionNameForPresText(5, 2), "Downtime AnalysisO");
    EXPECT_EQ(sGetViewSectionNameForPresText(2, 1), "Network Administration AnalysisE");
    EXPECT_EQ(sGetViewSectionNameForPresText(7, 0), "SummaryN");
    EXPECT_EQ(sGetViewNameFromType(3), "Network Management Analysis");
}

TEST_F(ViewTextTest, FillingMoreOrFewerMarkersThanValues) {
    const QStringList values{"a", "b", "c"};
    // A value without a marker is dropped; no text is added for the unused "c".
    EXPECT_EQ(FillTemplate(1, QStringLiteral("%s and %s"), values), "a and b");
    // Markers beyond the last value stay in the text as they are, so a template with too many of
    // them shows it.
    EXPECT_EQ(FillTemplate(1, QStringLiteral("%s %s %s %s %s"), values), "a b c %s %s");
    // A doubled percent sign becomes a single one and uses up no value, so %s still gets "a".
    EXPECT_EQ(FillTemplate(1, QStringLiteral("100%% of %s"), values), "100% of a");
    // The first argument is the view. For 9, outside the views 1 to 7, the template comes back
    // unfilled although values are at hand.
    EXPECT_EQ(FillTemplate(9, QStringLiteral("%s stays"), values), "%s stays");
}

// Sizes of every value list and where the other network's name goes.
TEST_F(ViewTextTest, ValueListSizes) {
    // The last two numbers are the expected sizes of the results list and of the presentation list
    // for that view and comparison.
    struct Case {
        int view, comparison;
        int results, presentation;
    };
    // Most lists grow with comparison 2 because the other network's name joins the figures. In
    // view 3 the presentation list goes from 7 to 9, as the name stands both first and last; view
    // 4 has no name, so both its sizes stay 2. A changed size here shifts the markers of the
    // templates that use the list.
    const Case cases[] = {{1, 1, 3, 3}, {1, 2, 4, 4}, {2, 1, 2, 2},  {2, 2, 3, 3}, {3, 1, 2, 7},
                          {3, 2, 3, 9}, {4, 1, 2, 2}, {4, 2, 2, 2},  {5, 1, 3, 3}, {5, 2, 3, 4},
                          {6, 1, 2, 2}, {6, 2, 2, 3}, {7, 1, 3, 18}, {7, 2, 5, 24}};
    for (const Case& c : cases) {
        parms.ComparisonNetwork = c.comparison;
        EXPECT_EQ(ResultsTextValues(c.view, parms, results).size(), c.results)
            << c.view << "/" << c.comparison;
        EXPECT_EQ(PresentationTextValues(c.view, parms, results).size(), c.presentation)
            << c.view << "/" << c.comparison;
    }
    // View 0 has no list: the result is empty, not an error.
    EXPECT_TRUE(ResultsTextValues(0, parms, results).isEmpty());
}

TEST_F(ViewTextTest, FiguresOfEachView) {
    // Each result gets its own order of magnitude, so a figure taken from the wrong table or year
    // shows in the text. Most savings are counted from index 2, the first year after the
    // implementation year.
    for (int y = 1; y <= 6; ++y) {
        results.ImpResults[y].TotalCost = 100;
        results.ImpResults[y].CmpTotalCost = 300;
        results.AdminResults[y].TotalCost = 10;
        results.AdminResults[y].CmpTotalCost = 10 + y;  // saving = y
        results.MgmtResults[y].TotalCost = 1000;
        results.MgmtResults[y].CmpTotalCost = 1000 + 1000 * y;
        results.ProdResults[y].TotalValue = 7;
        results.DwnResults[y].LostHrs = 40;
        results.DwnResults[y].CmpLostHrs = 1040;
        results.DwnResults[y].TotalCost = 1;
        results.DwnResults[y].CmpTotalCost = 2;
        results.StoResults[y].StoreSavings = 50;
    }
    // Set after the loop, which would overwrite it. The first year now differs from the others,
    // and the total becomes 51,900 + 5 x 100 = 52,400.
    results.ImpResults[1].TotalCost = 51900;
    // Cumulative figures are read from the last year, index 6, while present value, rate and
    // payback are kept at index 1.
    results.SummaryResults[6].CumBenefit = 3795539;
    results.SummaryResults[6].CumCost = 1234;
    results.SummaryResults[6].CmpCumCost = 5678;
    results.SummaryResults[1].NetPresentValue = 2944891;
    results.SummaryResults[1].ReturnRate = 15000;
    // Stands for no break-even found; it is shown as "> 60".
    results.SummaryResults[1].BreakEvenMonth = -1;

    EXPECT_EQ(ResultsTextValues(1, parms, results), (QStringList{"$51,900", "$52,400", "$1,800"}));
    // The saving in year y is y, so index 2 gives $2 and the indexes 2 to 6 give 2+3+4+5+6 = 20.
    // Index 1 is left out; with it the total would be $21.
    EXPECT_EQ(ResultsTextValues(2, parms, results), (QStringList{"$2", "$20"}));
    EXPECT_EQ(ResultsTextValues(4, parms, results), (QStringList{"$7", "$35"}));
    // The hours are those of one year, 1040 - 40 = 1,000, while the money comes both for one year
    // and summed over five.
    EXPECT_EQ(ResultsTextValues(5, parms, results), (QStringList{"1,000", "$1", "$5"}));
    EXPECT_EQ(ResultsTextValues(6, parms, results), (QStringList{"$50", "$250"}));
    EXPECT_EQ(ResultsTextValues(7, parms, results),
              (QStringList{"$3,795,539", "$2,944,891", "> 10,000%"}));
    // The other side's costs are 1000 + 1000y: $3,000 at index 2, $7,000 at index 6, and 3+4+5+6+7
    // thousand make $25,000. The last two values are the savings, 2000 at index 2 and 20,000 in
    // total.
    EXPECT_EQ(PresentationTextValues(3, parms, results),
              (QStringList{"$3,000", "$7,000", "5", "$25,000", "5", "$2,000", "$20,000"}));
    const QStringList summaryE = PresentationTextValues(7, parms, results);
    // The summary repeats the pairs of the views 2 and 3 at the positions 3 to 6.
    EXPECT_EQ(summaryE.mid(3, 4), (QStringList{"$2", "$20", "$2,000", "$20,000"}));
    EXPECT_EQ(summaryE.mid(14), (QStringList{"$3,795,539", "$2,944,891", "> 10,000%", "> 60"}));

    // Switches the parameters to the other network, so the lists below carry its name. The results
    // set above stay in force.
    compareWithOther();
    // Five years of 3 give the $15 expected in the last check of this test.
    for (int y = 2; y <= 6; ++y) results.SummaryResults[y].CostDiff = 3;
    // The paybacks now differ in kind: 20 for the first network and none found for the other, so
    // swapped values would show as "> 60" and "20" in the wrong places.
    results.SummaryResults[1].BreakEvenMonth = 20;
    results.SummaryResults[1].CmpNetPresentValue = 11;
    results.SummaryResults[1].CmpReturnRate = 44;
    results.SummaryResults[1].CmpBreakEvenMonth = -1;
    EXPECT_EQ(ResultsTextValues(1, parms, results),
              (QStringList{"$51,900", "$52,400", "Brindle OS", "$1,800"}));
    EXPECT_EQ(ResultsTextValues(3, parms, results),
              (QStringList{"Brindle OS", "$2,000", "$20,000"}));
    // With another network the list opens with both cumulative costs; with comparison 1 it opens
    // with the cumulative benefit.
    EXPECT_EQ(ResultsTextValues(7, parms, results),
              (QStringList{"$1,234", "$5,678", "Brindle OS", "$2,944,891", "> 10,000%"}));
    const QStringList mgmtO = PresentationTextValues(3, parms, results);
    EXPECT_EQ(mgmtO.first(), "Brindle OS");
    EXPECT_EQ(mgmtO.last(), "Brindle OS");
    EXPECT_EQ(PresentationTextValues(6, parms, results),
              (QStringList{"$50", "$250", "Brindle OS"}));
    const QStringList summaryO = PresentationTextValues(7, parms, results);
    EXPECT_EQ(summaryO[2], "Brindle OS");
    // Against another network the savings are the total of the summary table's "Corvane over"
    // row, then both networks' NPV, rate and payback.
    EXPECT_EQ(summaryO.mid(15), (QStringList{"$15", "Brindle OS", "$2,944,891", "> 10,000%", "20",
                                             "Brindle OS", "$11", "44%", "> 60"}));
}

// The texts state a rate of return as the summary table does: the table's rule, including the
// two bounds that mean no rate was found.
TEST_F(ViewTextTest, RateTextFollowsTheTable) {
    struct Case {
        double rate;
        const char* text;
    };
    // The bounds themselves count as no rate: 10000 reads "> 10,000%", while 9999.4 just below it
    // is rounded to "9,999%". The lower bound works the same way.
    const Case cases[] = {{15000, "> 10,000%"}, {10000, "> 10,000%"},   {9999.4, "9,999%"},
                          {15.1, "15%"},        {-10000, "< -10,000%"}, {-20000, "< -10,000%"}};
    for (int comparison : {1, 2}) {
        parms.ComparisonNetwork = comparison;
        // The rate's row in the summary table moves from 27 to 30 with another network, as that
        // table has more rows above it.
        const int rateRow = comparison == 1 ? 27 : 30;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.rate);
            results.SummaryResults[1].ReturnRate = c.rate;
            // The rate closes the results list in both comparisons, so last() finds it whatever
            // the list's length.
            EXPECT_EQ(ResultsTextValues(7, parms, results).last(), c.text);
            // value() gives an empty string for an index past the end, so a list that has become
            // shorter fails the comparison below instead of stopping the run.
            const QString presented =
                PresentationTextValues(7, parms, results).value(comparison == 1 ? 16 : 18);
            EXPECT_EQ(presented, c.text);
            EXPECT_EQ(FetchTableCell(7, rateRow, 2, parms, results), c.text);
        }
    }
}

TEST_F(ViewTextTest, FigureThatCannotBeComputedKeepsTheValuesSetSoFar) {
    // The first figure needs index 2 alone and comes out as $50. The total runs over the indexes 2
    // to 6, meets the infinity at 4 and is replaced by the placeholder.
    results.StoResults[2].StoreSavings = 50;
    results.StoResults[4].StoreSavings = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ResultsTextValues(6, parms, results), (QStringList{"$50", "{unavailable}"}));
    // The failure is also recorded, so a caller can report it although the list was returned as
    // usual.
    EXPECT_EQ(RecordedCalcError().number, 6);
}

// The shipped template files hold a sentence for every view and comparison letter, with no more
// markers than the view supplies figures.
TEST_F(ViewTextTest, ShippedTemplateFiles) {
    // Copies the shipped files byte for byte into the test's program directory, after checking
    // that no line feed stands there without a carriage return before it.
    for (const char* name : {"VIEWTEXT.TXT", "RESULTS.TXT"}) {
        QFile src(QStringLiteral(QUILLON_SOURCE_DIR "/data/") + QString::fromLatin1(name));
        ASSERT_TRUE(src.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = src.readAll();
        EXPECT_TRUE(bytes.contains("\r\n"));
        EXPECT_FALSE(QRegularExpression(QStringLiteral("[^\r]\n"))
                         .match(QString::fromLatin1(bytes))
                         .hasMatch());
        write(QString::fromLatin1(name), bytes);
    }
    settings(QStringLiteral("VIEWTEXT.TXT"), QStringLiteral("RESULTS.TXT"));
    ASSERT_TRUE(ViewTextInit());
    ASSERT_TRUE(ViewResultsInit());
    // Seven views with three letters each make 21 entries.
    EXPECT_EQ(ViewTextIndex().size(), 21);
    EXPECT_EQ(ViewResultsIndex().size(), 21);
    for (int y = 1; y <= 6; ++y) results.ImpResults[y].TotalCost = 10;
    for (int comparison : {0, 1, 2}) {
        parms.ComparisonNetwork = comparison;
        for (int view = 1; view <= 7; ++view) {
            const QString entry = sGetViewSectionNameForPresText(view, comparison);
            SCOPED_TRACE(entry.toStdString());
            const QString res = ViewResultsSetCurrentEntry(entry);
            const QString pres = ViewTextSetCurrentEntry(entry);
            ASSERT_FALSE(res.isEmpty());
            ASSERT_FALSE(pres.isEmpty());
            // The N entries go with no comparison and take no figures, so a marker in one would
            // reach the reader unfilled. They are not built, hence the early continue.
            if (comparison == 0) {
                EXPECT_FALSE(res.contains("%s"));
                EXPECT_FALSE(pres.contains("%s"));
                continue;
            }
            const QString r = BuildResultsText(view, entry, parms, results);
            const QString p = BuildPresentationText(view, entry, parms, results);
            // A marker left over means that the template has more of them than the view has
            // values; the placeholder means that a figure could not be computed.
            for (const QString& t : {r, p}) {
                EXPECT_FALSE(t.contains("%s")) << t.toStdString();
                EXPECT_FALSE(t.contains("{unavailable}")) << t.toStdString();
            }
            // The results lists of the views 4, 5 and 6 have the same size for both comparisons
            // and carry no name, so the name is expected in the other four only.
            if (comparison == 2 && (view == 1 || view == 2 || view == 3 || view == 7)) {
                EXPECT_TRUE(r.contains("Brindle OS")) << r.toStdString();
            }
        }
    }
}

// A sign choice "{saving|loss}" takes its wording from the sign of the figure its first marker
// takes; inside a choice the figures read without their sign, outside they read as they are.
TEST(SignChoices, WordingFollowsTheSignOfTheFigure) {
    // A figure holds its text as it reads outside a choice, the amount without sign for use inside
    // one, and whether it is negative. Zero is not negative and so takes the first wording.
    const TextFigure pos{QStringLiteral("$5"), QStringLiteral("$5"), false};
    const TextFigure neg{QStringLiteral("-$5"), QStringLiteral("$5"), true};
    const TextFigure zero{QStringLiteral("$0"), QStringLiteral("$0"), false};
    struct Case {
        const char* templ;
        QList<TextFigure> figures;
        const char* text;
    };
    // Only the chosen wording takes figures, once per marker: {neg, pos} gives "b $5, c $5".
    // Braces without a bar or without an end are plain text, and the figure after them keeps its
    // sign. When the figures run out, a choice falls back to its first wording with the marker
    // left in, as "z %s" shows.
    const Case cases[] = {
        {"Corvane {saves %s|costs %s more}.", {pos}, "Corvane saves $5."},
        {"Corvane {saves %s|costs %s more}.", {neg}, "Corvane costs $5 more."},
        {"Corvane {saves %s|costs %s more}.", {zero}, "Corvane saves $0."},
        {"%s, then {up %s|down %s}", {neg, neg}, "-$5, then down $5"},
        {"{a %s|b %s}, {c %s|d %s}", {neg, pos}, "b $5, c $5"},
        {"{100%% of %s|none of %s}", {pos}, "100% of $5"},
        {"{100%% of %s|none of %s}", {neg}, "none of $5"},
        {"{no bar} %s", {neg}, "{no bar} -$5"},
        {"{open %s", {neg}, "{open -$5"},
        {"{x %s|y %s} {z %s|w %s}", {neg}, "y $5 z %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(FillTemplate(2, QString::fromLatin1(c.templ), c.figures), c.text);
    }
    // For a view outside the known ones the choice is not resolved either; braces and bar come
    // back untouched.
    EXPECT_EQ(FillTemplate(9, QStringLiteral("{a %s|b %s}"), QList<TextFigure>{neg}),
              "{a %s|b %s}");
}

// An amount that shows as 0 is no loss, whatever its sign before rounding.
TEST_F(ViewTextTest, FiguresKnowTheirSign) {
    // The saving is 10 - 10.4 = -0.4, which shows as $0. The flag must follow the rounded figure,
    // or the text would speak of a loss of $0.
    results.AdminResults[2].TotalCost = 10.4;
    results.AdminResults[2].CmpTotalCost = 10;
    // Brings the total to -0.4 - 1010 = -1010.4, shown as -$1,010, so the second figure is
    // negative while the first is not.
    results.AdminResults[3].TotalCost = 1010;
    // The hours saved are 0 - 1061, which is negative; hours carry no currency sign in their
    // amount.
    results.DwnResults[2].LostHrs = 1061;
    results.DwnResults[2].CmpLostHrs = 0;
    const QList<TextFigure> admin = ResultsTextFigures(2, parms, results);
    ASSERT_EQ(admin.size(), 2);
    EXPECT_FALSE(admin[0].negative);
    EXPECT_TRUE(admin[1].negative);
    EXPECT_EQ(admin[1].text, "-$1,010");
    EXPECT_EQ(admin[1].amount, "$1,010");
    const QList<TextFigure> dwn = ResultsTextFigures(5, parms, results);
    EXPECT_TRUE(dwn[0].negative);
    EXPECT_EQ(dwn[0].amount, "1,061");
}

// With the shipped templates a figure below zero is never written with its minus sign: every
// view says which way it goes, with the amount positive; a zero reads as a saving.
TEST_F(ViewTextTest, ShippedTextsWordNegativeSavings) {
    for (const char* name : {"VIEWTEXT.TXT", "RESULTS.TXT"}) {
        QFile src(QStringLiteral(QUILLON_SOURCE_DIR "/data/") + QString::fromLatin1(name));
        ASSERT_TRUE(src.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = src.readAll();
        const QString text = QString::fromLatin1(bytes);
        // Both wordings of every choice take the same figures.
        const QRegularExpression choice(QStringLiteral("\\{([^{}|]*)\\|([^{}]*)\\}"));
        int choices = 0;
        // The loop's step counts the choices, so the number is that of the matches walked through.
        for (auto it = choice.globalMatch(text); it.hasNext(); ++choices) {
            const QRegularExpressionMatch m = it.next();
            // Both wordings draw on the same run of values. With unequal counts, the figures after
            // the choice would depend on which wording was taken.
            EXPECT_EQ(m.captured(1).count(QStringLiteral("%s")),
                      m.captured(2).count(QStringLiteral("%s")))
                << m.captured(0).toStdString();
        }
        // Guards the check above, which would pass without testing anything if the pattern matched
        // no choice.
        EXPECT_GT(choices, 20) << name;
        write(QString::fromLatin1(name), bytes);
    }
    settings(QStringLiteral("VIEWTEXT.TXT"), QStringLiteral("RESULTS.TXT"));
    ASSERT_TRUE(ViewTextInit());
    ASSERT_TRUE(ViewResultsInit());

    // Zero savings read as savings of 0.
    EXPECT_TRUE(BuildResultsText(2, sGetViewSectionNameForPresText(2, 1), parms, results)
                    .contains(QStringLiteral("saves $0")));

    // The savings are turned below zero: -20 - (-10) = -10 a year for administration and
    // management, 40 - 1040 = -1,000 hours of downtime. Over the five years from index 2 the
    // downtime cost makes -50 and CostDiff -100, the amounts that the phrases below name without a
    // sign.
    for (int y = 1; y <= 6; ++y) {
        results.ImpResults[y].TotalCost = -10;
        results.ImpResults[y].CmpTotalCost = -20;
        results.AdminResults[y].TotalCost = -10;
        results.AdminResults[y].CmpTotalCost = -20;
        results.MgmtResults[y].TotalCost = -10;
        results.MgmtResults[y].CmpTotalCost = -20;
        results.ProdResults[y].TotalValue = -7;
        results.DwnResults[y].LostHrs = 1040;
        results.DwnResults[y].CmpLostHrs = 40;
        results.DwnResults[y].TotalCost = -10;
        results.DwnResults[y].CmpTotalCost = -20;
        results.StoResults[y].StoreSavings = -50;
        results.SummaryResults[y].CostDiff = -20;
    }
    results.SummaryResults[6].CumBenefit = -100;
    results.SummaryResults[6].CumCost = -5;
    results.SummaryResults[6].CmpCumCost = -6;
    results.SummaryResults[1].NetPresentValue = -2000;
    // Stays positive, so the search for minus signs below concerns amounts and hours, not the
    // rate.
    results.SummaryResults[1].ReturnRate = 12;

    struct Case {
        int view;
        const char* resultsText;
        const char* presentationText;
    };
    // One phrase per view, expected with both comparisons, so the wording of a loss must not
    // depend on which letter's template is used.
    const Case cases[] = {
        {1, "brings in $10 in the implementation year", "these bring in $10"},
        {2, "costs $10 more in network administration", "still costs $10 more in the first year"},
        {3, "costs $10 more in network management", "costs $10 more in management"},
        {4, "cost the users time worth $7", "the extra time costs $7"},
        {5, "costs the users 1,000 more hours of downtime", "the extra downtime costs $50"},
        {6, "still costs $50 more on new disk storage", "costs $50 more on storage"},
        {7, "loses $2,000 in net present value", "loses $2,000 in net present value"},
    };
    // Matches a minus directly before a dollar sign or a digit, so hyphens inside words do not
    // count.
    const QRegularExpression minus(QStringLiteral("-[$0-9]"));
    for (int comparison : {1, 2}) {
        parms.ComparisonNetwork = comparison;
        for (const Case& c : cases) {
            const QString entry = sGetViewSectionNameForPresText(c.view, comparison);
            SCOPED_TRACE(entry.toStdString());
            const QString r = BuildResultsText(c.view, entry, parms, results);
            const QString p = BuildPresentationText(c.view, entry, parms, results);
            EXPECT_TRUE(r.contains(QString::fromLatin1(c.resultsText))) << r.toStdString();
            EXPECT_TRUE(p.contains(QString::fromLatin1(c.presentationText))) << p.toStdString();
            // The summary's savings: the cumulative savings row, or the "Corvane over" row.
            if (c.view == 7) {
                EXPECT_TRUE(p.contains(
                    comparison == 1 ? QStringLiteral("Corvane has cost $100 more than it saved")
                                    : QStringLiteral("choosing Corvane costs $100 more than "
                                                     "Brindle OS")))
                    << p.toStdString();
            }
            for (const QString& t : {r, p}) {
                // Together the two checks show that the sign went into the wording: no signed
                // amount is left, and no brace or bar of an unresolved choice.
                EXPECT_FALSE(minus.match(t).hasMatch()) << t.toStdString();
                EXPECT_FALSE(t.contains(QLatin1Char('{')) || t.contains(QLatin1Char('|')))
                    << t.toStdString();
            }
        }
    }
}

}  // namespace
