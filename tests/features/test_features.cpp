// The feature comparison without windows: the "Views" section read and written, the scores, the
// summary lists, the mandatory-requirements text, the table cells and the summary chart.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "document/ProgramState.h"
#include "document/UserFile.h"
#include "features/FeatureViews.h"
#include "model/Feature.h"
#include "model/ProfileFiles.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Util.h"

using namespace quillon;

namespace {

// Gives each test its own temporary directory, an empty INI cache and a fresh program state. A
// typical test writes a file with views(), loads it into a FeatureData, builds the summary where
// scores are needed, and compares rows through names(). After a save the INI cache must be emptied
// before the file is read again, or the check could see cached values and not what was written.
class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ResetProgramState();
        IniClearCache();
        // The string library is loaded by the first test that needs it and stays loaded, since
        // TearDown does not release it. Expected texts are fetched from it by number, so the tests
        // cannot run without it.
        if (!StringLibraryLoaded()) {
            ASSERT_TRUE(StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so")));
        }
    }
    void TearDown() override {
        // The same two resets as in SetUp, so that later tests of other fixtures in this program
        // do not inherit the state either.
        IniClearCache();
        ResetProgramState();
    }
    // A file holding the given "Views" lines.
    QString views(const QString& lines, const QString& name = QStringLiteral("F.HXF")) {
        // Calls without a name share F.HXF, so a second call in one test replaces the first file.
        // That is why the cache is emptied after writing. The check is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(WriteFileAtomic(path, ToCp1252(QStringLiteral("[Views]\r\n") + lines)));
        IniClearCache();
        return path;
    }
    static QString feature(int k, const QString& name, int tab, int imp = 0, double p = 0,
                           double o = 0) {
        // The first arg() fills %1 and %2 together, the later ones take the lowest marker left, %3
        // to %6. A name holding a percent sign and a digit would therefore be filled by mistake.
        // feature(2, "a1", 1, 2) gives Feature2Name=a1, Feature2Tab=1, Feature2Importance=2 and so
        // on.
        const QString f = QStringLiteral("Feature%1").arg(k);
        return QStringLiteral(
                   "%1Name=%2\r\n%1Tab=%3\r\n%1Importance=%4\r\n%1Primary=%5\r\n"
                   "%1Other=%6\r\n%1Benefit=b %2\r\n%1Help=0\r\n")
            .arg(f, name)
            .arg(tab)
            .arg(imp)
            .arg(p)
            .arg(o);
    }
    // Rows count from 1. Only blank rows at the end are dropped, so a gap in the middle stays in
    // the result as an empty string and fails the comparison. The add row, if there is one, is the
    // last entry.
    static QStringList names(const FeatureData& d, int c) {
        QStringList n;
        for (int r = 1; r <= MaxFeatureRows; ++r) n << d.features[c][r].Name;
        while (!n.isEmpty() && n.last().isEmpty()) n.removeLast();
        return n;
    }
    QTemporaryDir dir_;
};

TEST_F(FeatureTest, CaptionListsGiveTheViews) {
    struct Case {
        QString tabCaption;
        // captions have the ampersand removed wherever it stands, as in "Fi&le"; raw keeps it. An
        // empty TabCaption still gives one view, with an empty caption.
        QStringList captions, raw;
    } cases[] = {
        {QStringLiteral("&Directory|Fi&le|&Summary"),
         {QStringLiteral("Directory"), QStringLiteral("File"), QStringLiteral("Summary")},
         {QStringLiteral("&Directory"), QStringLiteral("Fi&le"), QStringLiteral("&Summary")}},
        {QStringLiteral("All in one"),
         {QStringLiteral("All in one")},
         {QStringLiteral("All in one")}},
        {QString(), {QString()}, {QString()}},
    };
    for (const Case& c : cases) {
        FeatureData d;
        const FeatureLoadReport r = LoadFeatures(
            d, views(QStringLiteral("TabCaption=") + c.tabCaption + QStringLiteral("\r\n")));
        SCOPED_TRACE(c.tabCaption.toStdString());
        EXPECT_EQ(d.ViewCount, c.captions.size());
        // One entry more than there are views, because index 0 is unused. The ASSERT protects the
        // indexing in the loop below.
        ASSERT_EQ(d.views.size(), c.captions.size() + 1);
        for (int i = 0; i < c.captions.size(); ++i) {
            EXPECT_EQ(d.views[i + 1].Caption, c.captions[i]);
            EXPECT_EQ(d.views[i + 1].RawCaption, c.raw[i]);
        }
        EXPECT_EQ(d.ViewCaptionList, c.tabCaption);
        EXPECT_TRUE(r.leftOut.isEmpty());
    }
}

TEST_F(FeatureTest, MissingProductNamesTakeTheDefaults) {
    FeatureData d;
    // Filled in beforehand to show that a load replaces names left over from an earlier comparison
    // and does not keep them when the keys are missing.
    d.OtherProductName = QStringLiteral("x");
    d.PrimaryProductName = QStringLiteral("y");
    LoadFeatures(d, views(QStringLiteral("TabCaption=A|S\r\n")));
    EXPECT_EQ(d.OtherProductName, QStringLiteral("Other Tool"));
    EXPECT_EQ(d.PrimaryProductName, QStringLiteral("Primary Tool"));
    LoadFeatures(
        d,
        views(QStringLiteral("TabCaption=A|S\r\nOtherName=Rival\r\nPrimaryProduct=Corvane\r\n")));
    EXPECT_EQ(d.OtherProductName, QStringLiteral("Rival"));
    EXPECT_EQ(d.PrimaryProductName, QStringLiteral("Corvane"));
}

TEST_F(FeatureTest, AGapInTheNumbersEndsTheList) {
    FeatureData d;
    // Numbers 1, 2 and 4 are present. Reading stops at the missing 3, so "four" is not loaded and
    // the add row takes row 3.
    LoadFeatures(
        d, views(QStringLiteral("TabCaption=A|S\r\n") + feature(1, QStringLiteral("one"), 1) +
                 feature(2, QStringLiteral("two"), 1) + feature(4, QStringLiteral("four"), 1)));
    EXPECT_EQ(names(d, 1),
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), AddRowText()}));
    // The -2 lies below both scales (importance 0 to 4, ratings -1 to 3), so no real feature can
    // hold it after a load. Tab is still the category's own number.
    const Feature& add = d.features[1][3];
    EXPECT_EQ(add.Importance, -2);
    EXPECT_EQ(add.Primary, -2);
    EXPECT_EQ(add.Help, 0);
    EXPECT_EQ(add.Tab, 1);
}

TEST_F(FeatureTest, LoadSortsByCategoryAndSaveRenumbers) {
    FeatureData d;
    // File order is b1, a1, b2. Loading sorts them into their categories and keeps file order
    // within each; saving then numbers straight through the categories, giving a1 = 1, b1 = 2, b2
    // = 3. The add row of category A gets no number, otherwise b1 would become 3.
    const QString file = views(QStringLiteral("TabCaption=A|B|S\r\n") +
                               feature(1, QStringLiteral("b1"), 2, 4, 3, 2) +
                               feature(2, QStringLiteral("a1"), 1, 2, 1.005, -0.2345) +
                               feature(3, QStringLiteral("b2"), 2));
    LoadFeatures(d, file);
    EXPECT_EQ(names(d, 1), (QStringList{QStringLiteral("a1"), AddRowText()}));
    EXPECT_EQ(names(d, 2), (QStringList{QStringLiteral("b1"), QStringLiteral("b2"), AddRowText()}));
    ASSERT_TRUE(SaveFeatures(d, file));
    IniClearCache();
    // Reads the stored text itself, without the conversions and corrections of LoadFeatures. A
    // missing key gives an empty string.
    const auto get = [&](const char* key) {
        return IniGetString(QStringLiteral("Views"), QLatin1String(key), QString(), file);
    };
    EXPECT_EQ(get("Feature1Name"), QStringLiteral("a1"));
    EXPECT_EQ(get("Feature1Tab"), QStringLiteral("1"));
    // Ratings are stored with two decimals. The double nearest to 1.005 lies slightly below it, so
    // plain formatting to two places would give 1.00; the expected 1.01 pins down the rounding.
    EXPECT_EQ(get("Feature1Primary"), QStringLiteral("1.01"));
    EXPECT_EQ(get("Feature1Other"), QStringLiteral("-0.23"));
    EXPECT_EQ(get("Feature2Name"), QStringLiteral("b1"));
    EXPECT_EQ(get("Feature3Name"), QStringLiteral("b2"));
    EXPECT_EQ(get("Feature3Tab"), QStringLiteral("2"));
}

TEST_F(FeatureTest, ASaveWithFewerFeaturesLeavesNoOldEntriesBehind) {
    FeatureData d;
    const QString file =
        views(QStringLiteral("TabCaption=A|S\r\n") + feature(1, QStringLiteral("x"), 1) +
              feature(2, QStringLiteral("y"), 1) + feature(3, QStringLiteral("z"), 1));
    LoadFeatures(d, file);
    d.features[1][2] = d.features[1][4];  // z moves up, its row becomes free
    d.features[1][3] = MakeAddRow(1, AddRowEditedHelp);
    d.features[1][4] = Feature();
    ASSERT_TRUE(SaveFeatures(d, file));
    IniClearCache();
    FeatureData back;
    LoadFeatures(back, file);
    EXPECT_EQ(names(back, 1), (QStringList{QStringLiteral("x"), AddRowText()}));
    // Number 3 belonged to "z" before the save. The key is looked up in the file directly because
    // LoadFeatures stops at the first gap and would not reveal a leftover entry behind it.
    EXPECT_TRUE(
        IniGetString(QStringLiteral("Views"), QStringLiteral("Feature3Name"), QString(), file)
            .isEmpty());
}

TEST_F(FeatureTest, WhatDoesNotFitIsLeftOutAndNamedOnce) {
    // Twelve captions: nine categories and the summary stay; a feature of category 10 and one of
    // a category that never existed are left out, and the 31st of category 1.
    QString lines = QStringLiteral("TabCaption=C1|C2|C3|C4|C5|C6|C7|C8|C9|C10|C11|Sum\r\n");
    // One running number for all features, as a gap would end the list. The 31 features of
    // category 1 are followed by "ten" as 32, "none" as 33 and "nine" as 34.
    int k = 1;
    for (; k <= 31; ++k) lines += feature(k, QStringLiteral("f%1").arg(k), 1);
    lines += feature(k++, QStringLiteral("ten"), 10);
    lines += feature(k++, QStringLiteral("none"), 0);
    lines += feature(k++, QStringLiteral("nine"), 9);
    FeatureData d;
    const FeatureLoadReport r = LoadFeatures(d, views(lines));
    EXPECT_EQ(d.ViewCount, MaxFeatureViews);
    // The summary moves from place 12 to place 10 when C10 and C11 are dropped. The feature with
    // Tab 10 must therefore be left out and must not land in the summary's place.
    EXPECT_EQ(d.views[10].Caption, QStringLiteral("Sum"));
    EXPECT_EQ(d.ViewCaptionList, QStringLiteral("C1|C2|C3|C4|C5|C6|C7|C8|C9|Sum"));
    EXPECT_EQ(names(d, 1).size(), 30);  // full: no add row
    EXPECT_EQ(d.features[1][30].Name, QStringLiteral("f30"));
    EXPECT_EQ(names(d, 9), (QStringList{QStringLiteral("nine"), AddRowText()}));
    // Captions come first, then features in file order: C10, C11, f31, ten, none. The checks below
    // rely on this order.
    ASSERT_EQ(r.leftOut.size(), 5);
    EXPECT_TRUE(r.leftOut[0].contains(QStringLiteral("C10")));
    EXPECT_TRUE(r.leftOut[1].contains(QStringLiteral("C11")));
    EXPECT_TRUE(r.leftOut[2].contains(QStringLiteral("f31")));
    EXPECT_TRUE(r.leftOut[3].contains(QStringLiteral("ten")));
    EXPECT_TRUE(r.leftOut[4].contains(QStringLiteral("none")));
    const QString message = FeatureLoadMessage(r);
    EXPECT_TRUE(message.startsWith(DllLoadString(23800)));
    EXPECT_EQ(message.count(QStringLiteral("f31")), 1);

    // A full category scores its 30 features.
    BuildSummaryViewContent(d);
    // Feature rows of the summary are indented by three spaces. The names in category 1 start with
    // "f" and the one in category 9 does not, so the count covers category 1 alone.
    int featureRows = 0;
    for (const SummaryRow& s : d.SummaryRows)
        if (s.Text.startsWith(QStringLiteral("   f"))) ++featureRows;
    EXPECT_EQ(featureRows, 30);
}

TEST_F(FeatureTest, ReadOnlyDirectoryFailsTheSave) {
    const QString sub = dir_.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString file = sub + QStringLiteral("/C.HXF");
    FeatureData d;
    LoadFeatures(d,
                 views(QStringLiteral("TabCaption=A|S\r\n") + feature(1, QStringLiteral("x"), 1)));
    // The immutable flag keeps even root from creating a file in the directory, which permission
    // bits would not do. Setting it needs the matching privilege and a file system that supports
    // it; without them the test fails here.
    ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), sub}), 0);
    const bool saved = SaveFeatures(d, file);
    // Cleared straight after the save and before the checks, because the temporary directory could
    // not be deleted with the flag still set.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), sub});
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFile::exists(file));
}

// Category 1: (4, 3, 2) and (2, 1, -1); category 2: (4, -1, 3) and (3, -1, -1).
FeatureData Sample() {
    FeatureData d;
    // The count includes the summary: two categories and one summary view. Entry 0 of views is a
    // placeholder, so that view numbers can serve as indexes.
    d.ViewCount = 3;
    d.views = {FeatureView(),
               {QStringLiteral("Dir"), QStringLiteral("&Dir"), 0, 0},
               {QStringLiteral("Sec"), QStringLiteral("&Sec"), 0, 0},
               {QStringLiteral("Summary"), QStringLiteral("&Summary"), 0, 0}};
    d.ViewCaptionList = QStringLiteral("&Dir|&Sec|&Summary");
    // Lists 1 and 2 belong to the categories and list 0 is unused; the summary has no list. The
    // extra row in each list lets rows count from 1 as well.
    d.features = QList<QList<Feature>>(3, QList<Feature>(MaxFeatureRows + 1));
    // The values stand for name, importance, primary rating, other rating, benefit, help and tab,
    // in that order.
    d.features[1][1] = {QStringLiteral("tree"), 4, 3, 2, QStringLiteral("b"), 0, 1};
    d.features[1][2] = {QStringLiteral("sync"), 2, 1, -1, QStringLiteral("b"), 0, 1};
    d.features[1][3] = MakeAddRow(1, 0);
    d.features[2][1] = {QStringLiteral("audit"), 4, -1, 3, QStringLiteral("b"), 0, 2};
    d.features[2][2] = {QStringLiteral("keys"), 3, -1, -1, QStringLiteral("b"), 0, 2};
    d.features[2][3] = MakeAddRow(2, 0);
    // Fills in the totals and the summary rows, so callers can check them at once. A test that
    // changes a feature afterwards must build again before it looks at scores. No product names
    // are set, so the defaults "Primary Tool" and "Other Tool" apply.
    BuildSummaryViewContent(d);
    return d;
}

TEST_F(FeatureTest, WeightedScores) {
    const FeatureData d = Sample();
    // Importance 4 weighs 1.0, 3 weighs 0.75 and 2 weighs 0.5. Category 1 gives 3 + 0.5 = 3.5
    // against 2 - 0.5 = 1.5; category 2 gives -1 - 0.75 = -1.75 against 3 - 0.75 = 2.25. The total
    // row adds the categories: 1.75 and 3.75.
    EXPECT_DOUBLE_EQ(d.views[1].PrimaryTotal, 3.5);
    EXPECT_DOUBLE_EQ(d.views[1].OtherTotal, 1.5);
    EXPECT_DOUBLE_EQ(d.views[2].PrimaryTotal, -1.75);
    EXPECT_DOUBLE_EQ(d.views[2].OtherTotal, 2.25);
    EXPECT_EQ(d.SummaryRows.last().Text, DllLoadString(25004));
    EXPECT_DOUBLE_EQ(d.SummaryRows.last().Primary, 1.75);
    EXPECT_DOUBLE_EQ(d.SummaryRows.last().Other, 3.75);
}

TEST_F(FeatureTest, MandatoryText) {
    FeatureData d = Sample();
    const QString crlf = QStringLiteral("\r\n");
    // "audit" is mandatory and not supported by the primary product; "keys" (75%) is not listed.
    EXPECT_EQ(AssembleComparativeText(d),
              QStringLiteral("The Primary Tool") + DllLoadString(25001) + crlf + crlf +
                  QStringLiteral("audit") + crlf + crlf + crlf + QStringLiteral("The Other Tool") +
                  DllLoadString(25002));
    // A rating of 0 already counts as met; only the negative rating made "audit" an unmet
    // requirement. With nothing to list, the primary product gets the same sentence as the other
    // one.
    d.features[2][1].Primary = 0;
    BuildSummaryViewContent(d);
    EXPECT_EQ(AssembleComparativeText(d),
              QStringLiteral("The Primary Tool") + DllLoadString(25002) + crlf + crlf +
                  QStringLiteral("The Other Tool") + DllLoadString(25002));
}

TEST_F(FeatureTest, SummaryDisplayRowsCollapsedAndExpanded) {
    FeatureData d = Sample();
    const QString h1 = QStringLiteral("Dir ") + DllLoadString(24739);
    const QString h2 = QStringLiteral("Sec ") + DllLoadString(24739);
    const QString total = DllLoadString(25004);
    // Captures d by reference, so each call shows the rows as they are at that moment, after a
    // toggle or a rebuild.
    const auto texts = [&] {
        QStringList t;
        for (const SummaryRow& r : d.SummaryDisplayRows) t << r.Text;
        return t;
    };
    // Collapsed, each heading and the total have a blank row before them, which makes six rows.
    EXPECT_EQ(texts(), (QStringList{QString(), h1, QString(), h2, QString(), total}));
    // The category is chosen by the text of its heading, not by a row number, so the call does not
    // depend on what is expanded above it. Only "Sec" opens; its two features and one more blank
    // row bring the list to nine.
    ToggleSummaryCategory(d, h2);
    EXPECT_EQ(texts(), (QStringList{QString(), h1, QString(), h2, QStringLiteral("   audit"),
                                    QStringLiteral("   keys"), QString(), QString(), total}));
    // The table: one grid row more than entries, the last one empty; headings carry the minus
    // or plus picture, scores two decimals.
    const FeatureTableLayout t = FeatureSummaryTableSetup(d, true);
    // Nine entries and the empty last row. Grid row r shows entry r - 1, so row 2, the current
    // row, is the first heading.
    EXPECT_EQ(t.rows, 10);
    EXPECT_EQ(t.currentRow, 2);
    EXPECT_EQ(FeatureSummaryTableShow(d, 4, 1).picture, FeaturePicture::Minus);
    EXPECT_EQ(FeatureSummaryTableShow(d, 2, 1).picture, FeaturePicture::Plus);
    EXPECT_EQ(FeatureSummaryTablePrint(d, 4, 1), QStringLiteral("-"));
    EXPECT_EQ(FeatureSummaryTablePrint(d, 2, 1), QStringLiteral("+"));
    // Row 5 is "audit" and column 3 its primary rating. Blank rows such as row 3 must give empty
    // text and not 0.00.
    EXPECT_EQ(FeatureSummaryTableShow(d, 5, 3).text, QStringLiteral("-1.00"));
    EXPECT_EQ(FeatureSummaryTableShow(d, 3, 3).text, QString());
    EXPECT_EQ(FeatureSummaryTableShow(d, 10, 2).text, QString());
    // Row 9 is the total. Row 5 is an ordinary feature.
    EXPECT_TRUE(FeatureSummaryRowEmphasised(d, 9));
    EXPECT_FALSE(FeatureSummaryRowEmphasised(d, 5));
    // A rebuild collapses everything again.
    BuildSummaryViewContent(d);
    EXPECT_EQ(texts().size(), 6);
}

TEST_F(FeatureTest, CategoryTableCells) {
    FeatureData d = Sample();
    // A heading row, "tree", "sync" and the add row make four. Row 1 has no feature, so grid row r
    // shows feature r - 1 of the category.
    EXPECT_EQ(FeatureTableSetup(d, false, 1).rows, 4);
    EXPECT_EQ(FeatureTableShow(d, 1, 1, 1), FeatureCell());
    EXPECT_EQ(FeatureTableShow(d, 2, 1, 1).text, QStringLiteral("tree"));
    // Importance and ratings are given as a kind of picture and a level, with no text. Column 2
    // holds the importance, and column 4 in the next check the other product's rating.
    EXPECT_EQ(FeatureTableShow(d, 2, 2, 1),
              (FeatureCell{QString(), FeaturePicture::Importance, 4}));
    EXPECT_EQ(FeatureTableShow(d, 3, 4, 1), (FeatureCell{QString(), FeaturePicture::Rating, -1}));
    // The add row: its name and no pictures.
    EXPECT_EQ(FeatureTableShow(d, 4, 1, 1).text, AddRowText());
    for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(FeatureTableShow(d, 4, col, 1).picture, FeaturePicture::None);
    // A category holding only its add row: two rows.
    d.features[1] = QList<Feature>(MaxFeatureRows + 1);
    d.features[1][1] = MakeAddRow(1, AddRowEditedHelp);
    EXPECT_EQ(FeatureTableSetup(d, false, 1).rows, 2);
    EXPECT_EQ(FeatureTableShow(d, 2, 1, 1).text, AddRowText());
}

TEST_F(FeatureTest, SummaryChart) {
    FeatureData d = Sample();
    d.features[2][1].Primary = 1;   // category 2: 1 - 0.75 = 0.25 primary
    d.features[2][2].Other = 0;     // category 2 other: 3
    // Corrections belong to loading. A rating put straight into the data, such as this -3 below
    // the scale, is scored as it stands.
    d.features[1][2].Primary = -3;  // category 1 primary: 3 - 1.5 = 1.5
    d.features[1][1].Other = -1;    // category 1 other: -1 - 0.5 = -1.5
    BuildSummaryViewContent(d);
    const ChartDescription c = FeatureSummaryGraphShow(d);
    EXPECT_EQ(c.kind, ChartKind::Bar);
    EXPECT_EQ(c.pointLabels, (QStringList{QStringLiteral("Dir"), QStringLiteral("Sec")}));
    ASSERT_EQ(c.sets.size(), 2);
    EXPECT_EQ(c.sets[0].values, (QList<double>{1.5, 0.25}));
    EXPECT_EQ(c.sets[1].values, (QList<double>{0, 3}));  // -1.5 is drawn as 0
    // The two colours repeat once for each category, so two categories give four entries.
    EXPECT_EQ(c.colours, (QList<int>{9, 11, 9, 11}));
    EXPECT_EQ(c.title, QStringLiteral("Primary Tool vs. Other Tool"));
    EXPECT_EQ(c.yAxisTitle, DllLoadString(25007));
    EXPECT_EQ(c.yAxisMax, 4);
    // Set directly on the views and not followed by a build, which would overwrite them with
    // totals worked out from the features. The tallest bar is now 3.5 instead of 3 and the axis
    // still ends at 4.
    d.views[1].PrimaryTotal = 3.5;
    d.views[2].OtherTotal = -0.5;
    EXPECT_EQ(FeatureSummaryGraphShow(d).yAxisMax, 4);
}

TEST_F(FeatureTest, RandomComparisonRoundTrips) {
    // A fixed seed, so a failing round can be repeated.
    QRandomGenerator rng(20240611);
    for (int round = 0; round < 20; ++round) {
        FeatureData d;
        // The upper bound of bounded() is exclusive, hence the + 1. With n = 1 there is only the
        // summary and the category loops do not run.
        const int n = rng.bounded(1, MaxFeatureViews + 1);
        QStringList caps;
        for (int v = 1; v <= n; ++v) caps << QStringLiteral("V&%1").arg(v);
        d.ViewCaptionList = caps.join(QLatin1Char('|'));
        d.OtherProductName = QStringLiteral("Rival %1").arg(round);
        d.PrimaryProductName = QStringLiteral("Corvane");
        d.ViewCount = n;
        d.features = QList<QList<Feature>>(n, QList<Feature>(MaxFeatureRows + 1));
        for (int c = 1; c < n; ++c) {
            // Includes 0 and MaxFeatureRows, so empty and full categories both occur.
            const int k = rng.bounded(0, MaxFeatureRows + 1);
            for (int r = 1; r <= k; ++r) {
                Feature& f = d.features[c][r];
                // The accented letter lies outside ASCII but exists in code page 1252, in which
                // these files are written.
                f.Name = QStringLiteral("f %1.%2 \u00e9").arg(c).arg(r);
                f.Importance = static_cast<int16_t>(rng.bounded(0, 5));
                f.Primary = rng.bounded(-1, 4);
                // Hundredths from -1.00 to 3.00. A save keeps two decimals and a load corrects
                // values off the scale, so other numbers would not come back unchanged.
                f.Other = rng.bounded(-100, 301) / 100.0;
                // Semicolon, equals sign and quotation marks have a meaning in INI syntax, so they
                // show that a value survives writing and reading unharmed.
                f.Benefit = QStringLiteral("benefit; with = and \"quotes\" %1").arg(r);
                f.Help = static_cast<int16_t>(rng.bounded(0, 300));
                f.Tab = static_cast<int16_t>(c);
            }
            // A full category has no row left for the add row, and a load does not make one
            // either, so the two sides match.
            if (k < MaxFeatureRows) d.features[c][k + 1] = MakeAddRow(c, 0);
        }
        const QString file = dir_.filePath(QStringLiteral("R%1.HXF").arg(round));
        ASSERT_TRUE(SaveFeatures(d, file));
        IniClearCache();
        FeatureData back;
        EXPECT_TRUE(LoadFeatures(back, file).leftOut.isEmpty());
        EXPECT_EQ(back.ViewCaptionList, d.ViewCaptionList);
        EXPECT_EQ(back.OtherProductName, d.OtherProductName);
        EXPECT_EQ(back.ViewCount, n);
        for (int c = 1; c < n; ++c)
            for (int r = 1; r <= MaxFeatureRows; ++r) {
                // All rows are compared, the blank ones behind the features too, so a load that
                // leaves something in an unused row is noticed.
                const Feature& a = d.features[c][r];
                const Feature& b = back.features[c][r];
                EXPECT_EQ(a.Name, b.Name);
                EXPECT_EQ(a.Importance, b.Importance);
                EXPECT_DOUBLE_EQ(a.Primary, b.Primary);
                EXPECT_DOUBLE_EQ(a.Other, b.Other);
                EXPECT_EQ(a.Benefit, b.Benefit);
                if (!IsAddRow(a)) {
                    EXPECT_EQ(a.Help, b.Help);
                }
                EXPECT_EQ(a.Tab, b.Tab);
            }
    }
}

}  // namespace

namespace {

TEST_F(FeatureTest, EditsOfTheWindow) {
    FeatureData d = Sample();
    // Importance list row 2 gives 3: "tree" (rating 3) scores 0.75 * 3 instead of 1.0 * 3.
    ASSERT_TRUE(ChooseImportance(d, 1, 1, 2));
    EXPECT_EQ(d.features[1][1].Importance, 3);
    BuildSummaryViewContent(d);
    EXPECT_DOUBLE_EQ(d.views[1].PrimaryTotal, 3.5 - 0.25 * 3);
    // The importance list has five rows, for 4 down to 0. Row 6 does not exist, so the call is
    // refused.
    EXPECT_FALSE(ChooseImportance(d, 1, 1, 6));
    // The flag picks the product: false the other one, true the primary. The rating list runs from
    // 3 in row 1 to -1 in row 5, so the value is 4 minus the row.
    ASSERT_TRUE(ChooseRating(d, 1, 2, false, 5));
    EXPECT_EQ(d.features[1][2].Other, -1);
    ASSERT_TRUE(ChooseRating(d, 1, 2, true, 1));
    EXPECT_EQ(d.features[1][2].Primary, 3);

    // The new feature takes the place of the add row in row 3, and the add row moves down to row
    // 4. A new feature starts with importance 0, so it does not change the scores until it is
    // rated.
    ASSERT_TRUE(AddFeature(d, 1, QStringLiteral("new"), QStringLiteral("why")));
    EXPECT_EQ(names(d, 1), (QStringList{QStringLiteral("tree"), QStringLiteral("sync"),
                                        QStringLiteral("new"), AddRowText()}));
    EXPECT_EQ(d.features[1][3].Help, 1);
    EXPECT_EQ(d.features[1][3].Importance, 0);
    EXPECT_EQ(d.features[1][4].Help, AddRowEditedHelp);

    // 29 features: adding does nothing.
    for (int i = 4; i <= 29; ++i)
        ASSERT_TRUE(AddFeature(d, 1, QStringLiteral("f%1").arg(i), QStringLiteral("b")));
    EXPECT_TRUE(IsAddRow(d.features[1][30]));
    // A copy taken before the refused call, to compare with afterwards. The last row is held by
    // the add row, and adding would leave that row no place. A loaded category can still hold 30
    // features, as the test of what does not fit shows.
    const QList<Feature> full = d.features[1];
    EXPECT_FALSE(AddFeature(d, 1, QStringLiteral("one more"), QStringLiteral("b")));
    EXPECT_EQ(d.features[1][30].Name, full[30].Name);

    // Deleting keeps the chosen rows in order; deleting all leaves only the add row.
    KeepFeatures(d, 2, {2});
    EXPECT_EQ(names(d, 2), (QStringList{QStringLiteral("keys"), AddRowText()}));
    KeepFeatures(d, 1, {});
    EXPECT_EQ(names(d, 1), (QStringList{AddRowText()}));
    // Rows below the add row must be blank again, with Tab 0, or a deleted feature could return in
    // a later list or save.
    for (int r = 2; r <= MaxFeatureRows; ++r) {
        EXPECT_TRUE(d.features[1][r].Name.isEmpty());
        EXPECT_EQ(d.features[1][r].Tab, 0);
    }
}

}  // namespace

namespace {

// Features may be named like a heading, the total or the add row: they stay features, score,
// are listed when unmet, and survive a save.
TEST_F(FeatureTest, NamesOfOtherRowKindsStayFeatures) {
    // Each name looks like another kind of row: a category heading, the add row, the total row,
    // and a heading in the form category A itself has. Code that told rows apart by their text
    // would fail on one of them.
    const QStringList tricky{QStringLiteral("Uptime Score:"), AddRowText(),
                             QStringLiteral("Total Score:"), QStringLiteral("A Score:")};
    for (const QString& name : tricky) {
        SCOPED_TRACE(name.toStdString());
        // Mandatory and not supported by the primary product: an unmet requirement.
        const QString file =
            views(QStringLiteral("TabCaption=A|B|S\r\n") + feature(1, name, 1, 4, -1, 3) +
                  feature(2, QStringLiteral("plain"), 2, 2, 2, 1));
        FeatureData d;
        LoadFeatures(d, file);
        BuildSummaryViewContent(d);
        // With AddRowText() as the name, rows 1 and 2 read the same, and still only row 2 is the
        // add row. The difference lies in the row's values, not in its name.
        EXPECT_EQ(names(d, 1), (QStringList{name, AddRowText()}));
        EXPECT_FALSE(IsAddRow(d.features[1][1]));
        EXPECT_TRUE(IsAddRow(d.features[1][2]));
        EXPECT_DOUBLE_EQ(d.views[1].PrimaryTotal, -1);
        EXPECT_DOUBLE_EQ(d.views[1].OtherTotal, 3);
        EXPECT_DOUBLE_EQ(d.SummaryRows.last().Primary, -1 + 1);
        const QString text = AssembleComparativeText(d);
        EXPECT_TRUE(text.startsWith(QStringLiteral("The Primary Tool") + DllLoadString(25001) +
                                    QStringLiteral("\r\n\r\n") + name + QStringLiteral("\r\n")))
            << text.toStdString();
        // Expanded, the feature row is a plain row and the next category still follows.
        ExpandAllSummaryCategories(d);
        // Holds the grid row, counted from 1; 0 means not found. Headings are not indented, so the
        // three spaces make sure that the feature is matched and not a heading of the same name.
        int at = 0;
        for (int i = 0; i < d.SummaryDisplayRows.size(); ++i)
            if (d.SummaryDisplayRows[i].Text == QStringLiteral("   ") + name) at = i + 1;
        // The calls below need a real row number, so the test stops here if the feature was not
        // listed.
        ASSERT_GT(at, 0);
        EXPECT_FALSE(FeatureSummaryRowEmphasised(d, at));
        EXPECT_EQ(FeatureSummaryTablePrint(d, at, 1), QString());
        EXPECT_EQ(FeatureSummaryTablePrint(d, at, 3), QStringLiteral("-1.00"));
        // The walk did not stop at the feature: the second category and the total follow.
        EXPECT_EQ(d.SummaryDisplayRows.last().Kind, SummaryKind::Total);
        EXPECT_TRUE(
            std::any_of(d.SummaryDisplayRows.begin(), d.SummaryDisplayRows.end(),
                        [](const SummaryRow& e) { return e.Text == QStringLiteral("   plain"); }));
        // A feature can still be added below it, and a save and reload keep it.
        ASSERT_TRUE(AddFeature(d, 1, QStringLiteral("added"), QStringLiteral("b")));
        // Saved over the file it was loaded from. The feature must return in row 1 with its
        // rating, followed by the added one and a single add row.
        ASSERT_TRUE(SaveFeatures(d, file));
        IniClearCache();
        FeatureData back;
        LoadFeatures(back, file);
        EXPECT_EQ(names(back, 1), (QStringList{name, QStringLiteral("added"), AddRowText()}));
        EXPECT_EQ(back.features[1][1].Primary, -1);
    }
}

// Importance and ratings off their scales are brought onto them, each named once in the load's
// message; the scores stay within what the scales give.
TEST_F(FeatureTest, ValuesOffTheScalesAreCorrectedAndListed) {
    struct Case {
        const char* importance;
        // Given as text because the way it is read matters. 1e999 is too large for a double and
        // goes to the top of the scale, 3, while "inf" and "nan" do not count as numbers and
        // become 0. The last case, -0.5, lies on the scale and must stay without a note.
        const char* primary;
        int16_t wantImportance;
        double wantPrimary;
        QStringList notes;  // keys noted, with what the stored text becomes
    } cases[] = {
        {"4", "5", 4, 3, {QStringLiteral("[Views] Feature1Primary: 5 becomes 3")}},
        {"2", "-2", 2, -1, {QStringLiteral("[Views] Feature1Primary: -2 becomes -1")}},
        {"4", "1e308", 4, 3, {QStringLiteral("[Views] Feature1Primary: 1e308 becomes 3")}},
        {"4", "1e999", 4, 3, {QStringLiteral("[Views] Feature1Primary: 1e999 becomes 3")}},
        {"4", "-1e999", 4, -1, {QStringLiteral("[Views] Feature1Primary: -1e999 becomes -1")}},
        {"4", "nan", 4, 0, {QStringLiteral("[Views] Feature1Primary: nan becomes 0")}},
        {"4", "inf", 4, 0, {QStringLiteral("[Views] Feature1Primary: inf becomes 0")}},
        {"9", "2", 4, 2, {QStringLiteral("[Views] Feature1Importance: 9 becomes 4")}},
        {"-3", "2", 0, 2, {QStringLiteral("[Views] Feature1Importance: -3 becomes 0")}},
        {"x", "2.5", 0, 2.5, {QStringLiteral("[Views] Feature1Importance: x becomes 0")}},
        {"3", "-0.5", 3, -0.5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.importance) + " / " + c.primary);
        const QString file = views(
            QStringLiteral("TabCaption=A|S\r\nFeature1Name=f\r\nFeature1Tab=1\r\n"
                           "Feature1Importance=%1\r\nFeature1Primary=%2\r\nFeature1Other=1\r\n")
                .arg(QLatin1String(c.importance), QLatin1String(c.primary)));
        FeatureData d;
        const FeatureLoadReport r = LoadFeatures(d, file);
        BuildSummaryViewContent(d);
        EXPECT_EQ(d.features[1][1].Importance, c.wantImportance);
        EXPECT_DOUBLE_EQ(d.features[1][1].Primary, c.wantPrimary);
        EXPECT_EQ(r.corrected, c.notes);
        EXPECT_TRUE(r.leftOut.isEmpty());
        // No false unmet requirement, and a score the formatter prints in a few digits.
        const double score = d.views[1].PrimaryTotal;
        // Limits for a single feature, whose weight is at most 1.0. A rating off the scale that
        // reached the score would break them.
        EXPECT_GE(score, -1);
        EXPECT_LE(score, 3);
        // Only the case -1e999 is both mandatory and at -1 after correction. The line breaks
        // around the name make sure that "f" is found as a line of its own and not as a letter in
        // a sentence.
        EXPECT_EQ(AssembleComparativeText(d).contains(QStringLiteral("\r\nf\r\n")),
                  c.wantImportance == 4 && c.wantPrimary == -1);
        const QString message = FeatureLoadMessage(r);
        // Without corrections or omissions the message is empty, so a caller can tell from it
        // whether there is anything to show.
        if (c.notes.isEmpty()) {
            EXPECT_TRUE(message.isEmpty());
        } else {
            EXPECT_TRUE(message.startsWith(DllLoadString(23860)));
            for (const QString& n : c.notes) EXPECT_TRUE(message.contains(n));
        }
    }
}

// Names longer than their limits are cut (and said so), the caption list with them.
TEST_F(FeatureTest, LongNamesAreCutToTheirLimits) {
    // Values are read as at most 255 characters; 120 are more than every limit.
    const QString longText = QString(120, QLatin1Char('n'));
    const QString file =
        views(QStringLiteral("TabCaption=&") + longText + QStringLiteral("|S\r\nOtherName=") +
              longText + QStringLiteral("\r\nPrimaryProduct=") + longText + QStringLiteral("\r\n") +
              feature(1, longText, 1, 4, 3, 3));
    FeatureData d;
    const FeatureLoadReport r = LoadFeatures(d, file);
    // Checked with ASSERT because views[1] is read below.
    ASSERT_EQ(d.ViewCount, 2);
    EXPECT_EQ(d.features[1][1].Name, longText.left(MaxFeatureNameLength));
    EXPECT_EQ(d.OtherProductName.size(), MaxProductNameLength);
    EXPECT_EQ(d.PrimaryProductName.size(), MaxProductNameLength);
    // The limit applies to the caption with its ampersand, so the visible caption is one character
    // shorter here.
    EXPECT_EQ(d.views[1].RawCaption.size(), MaxViewCaptionLength);
    EXPECT_EQ(d.ViewCaptionList, d.views[1].RawCaption + QStringLiteral("|S"));
    // The caption, both product names and the feature name. The benefit text, with 122 characters,
    // is longer still but gets no note.
    EXPECT_EQ(r.corrected.size(), 4);
    EXPECT_TRUE(
        r.corrected.contains(QStringLiteral("[Views] Feature1Name: shortened to 64 characters")));
    EXPECT_TRUE(
        r.corrected.contains(QStringLiteral("[Views] OtherName: shortened to 40 characters")));
}

// One rule says what a comparison file is, for the window and quillon-report alike.
TEST_F(FeatureTest, ComparisonFileRecognition) {
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(WriteFileAtomic(path, bytes));
        return path;
    };
    const auto copy = [&](const QString& shipped, const QString& name) {
        const QString path = dir_.filePath(name);
        // QFile::copy does not overwrite an existing file, so an old one has to go first.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUILLON_PROGRAM_DIR "/") + shipped, path));
        return path;
    };
    QByteArray random(4096, '\0');
    // Seeded with a constant, so the bytes are the same on each run.
    QRandomGenerator rng(7);
    for (char& b : random) b = static_cast<char>(rng.bounded(256));
    // Used under two names below: refused as ANALYSIS.HX4, accepted as SAVED.HXF. The content
    // alone does not decide, the extension counts too. ONEVIEW.TXT shows the other side: neither
    // the extension HXF nor a General section is required.
    const QByteArray saved = "[General]\r\nAppName=TIVA\r\n[Views]\r\nTabCaption=A|S\r\n";
    // A directory with a comparison's name. It is refused with a different message, 23002, because
    // it is not a file that could be read at all.
    QDir(dir_.path()).mkdir(QStringLiteral("D.HXF"));
    struct Case {
        QString path;
        int32_t refusedWith;  // 0: a comparison
    } cases[] = {
        {write(QStringLiteral("EMPTY.HXF"), QByteArray()), 1013},
        {write(QStringLiteral("RANDOM.HXF"), random), 1013},
        {copy(QStringLiteral("EXAMPLE.HX4"), QStringLiteral("DATA.HXF")), 1013},
        {copy(QStringLiteral("EXAMPLE.KVT"), QStringLiteral("COMMON.HXF")), 1013},
        {write(QStringLiteral("NOVIEWS.HXF"), "[Views]\r\nOtherName=x\r\n"), 1013},
        {write(QStringLiteral("ANALYSIS.HX4"), saved), 1013},
        {dir_.filePath(QStringLiteral("D.HXF")), 23002},  // not a plain file
        {write(QStringLiteral("SAVED.HXF"), saved), 0},
        {copy(QStringLiteral("FEATURE.DAT"), QStringLiteral("FEATURE.DAT")), 0},
        {write(QStringLiteral("ONEVIEW.TXT"), "[Views]\r\nTabCaption=All\r\n"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        IniClearCache();
        // CheckUserFile looks at the path first and its result goes into ComparisonProblem. An
        // empty optional means the file is a comparison, which the next line turns into 0 to match
        // the table.
        const std::optional<FileMessage> problem = ComparisonProblem(CheckUserFile(c.path));
        EXPECT_EQ(problem ? problem->stringId : 0, c.refusedWith);
    }
}

}  // namespace
