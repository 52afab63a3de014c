#pragma once
// Shared set-up of the result-view tests: the string library, default international settings and
// preferences, and a small hand-made parameter and result set.

#include <gtest/gtest.h>

#include <ostream>

#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewCommon.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Prefs.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace quillon::testing_support {

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(
                StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
        Intl() = IntlSettings();
        Prefs() = Preferences();
        ClearCalcError();
        parms.ComparisonNetwork = 1;
        parms.NumYears = 6;
        parms.NetCompareName = QStringLiteral("Brindle OS");
    }
    void TearDown() override { ClearCalcError(); }

    void compareWithOther() { parms.ComparisonNetwork = 2; }

    ParameterSet parms;
    ResultSet results;
};

}  // namespace quillon::testing_support
