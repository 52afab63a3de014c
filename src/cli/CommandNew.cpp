// quillon-report new: a new analysis made as the window's File > New makes it, with the answers
// of the command line, or one for each row of a CSV file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "cli/Commands.h"
#include "document/DocState.h"
#include "document/Document.h"
#include "document/NewAnalysis.h"
#include "model/FileProblems.h"
#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/NativePath.h"
#include "support/OutputPath.h"
#include "support/Util.h"

namespace quillon {

namespace {

// Why one analysis was not made; the exit status it gives on its own.
struct NewFailure {
    int status = ReportExit::Ok;
    QString message;
};

// The data file a common file names on its save: beside it, under the same base name.
QString DataFileOf(const QString& common) {
    const QFileInfo fi(common);
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('.') +
           Names().extData;
}

// The steps of File > New with the answers instead of the dialogs, then the save as target.
NewFailure MakeAnalysis(const NewAnalysisAnswers& a, const QString& target, bool force,
                        const QStringList& reads, QTextStream& err) {
    const QString data = DataFileOf(target);
    for (const QString& file : {target, data})
        if (!ReportOutputAllowed(file, reads, err)) return {ReportExit::OutputFailed, QString()};
    if (!force)
        for (const QString& file : {target, data})
            if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
                return {ReportExit::OutputFailed, sPrint(DllLoadString(23150), {file})};

    ResetDocState();
    const NewResult created = NewDocument();
    if (!created.messages.isEmpty()) {
        QStringList texts;
        for (const FileMessage& m : created.messages) texts << FileMessageText(m);
        return {ReportExit::FileRefused, texts.join(QLatin1Char('\n'))};
    }
    ParameterSet& p = Parms();
    // The comparison dialog starts with the existing network and, for another one, its name
    // box holds "Other".
    ChooseComparison(p, a.other.value_or(false), a.compareName.value_or(DllLoadString(817)));
    if (a.years) p.NumYears = *a.years;
    if (a.company) p.Customer.Company = *a.company;
    if (a.contact) p.Customer.Name = *a.contact;
    for (const auto& [key, value] : a.set) SetCommonParameter(p, key, value);
    CompleteNewAnalysis();

    // What an open would correct is refused here, so that the new analysis opens as made.
    ParameterSet checked = p;
    const QStringList outside = ClampToFieldRanges(checked);
    if (!outside.isEmpty())
        return {ReportExit::Usage,
                DllLoadString(23151) + QLatin1Char('\n') + outside.join(QLatin1Char('\n'))};

    MarkChanged();
    const SaveResult saved = SaveDocumentAs(target, false);
    if (!saved.ok()) {
        QStringList texts;
        for (const FileMessage& m : saved.messages) texts << FileMessageText(m);
        return {ReportExit::OutputFailed, texts.join(QLatin1Char('\n'))};
    }
    return {};
}

// The records of a CSV file (RFC 4180: quoted fields may hold commas, quotes and line ends),
// each with the line it starts on; empty lines are skipped.
struct CsvRecord {
    int line = 0;
    QStringList cells;
};

QList<CsvRecord> ParseCsv(const QString& text) {
    QList<CsvRecord> records;
    CsvRecord record;
    QString cell;
    bool quoted = false, any = false;
    int line = 1;
    record.line = 1;
    const auto endRecord = [&] {
        if (any || !cell.isEmpty() || !record.cells.isEmpty()) {
            record.cells << cell;
            records << record;
        }
        record = CsvRecord();
        cell.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++line;
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            record.cells << cell;
            cell.clear();
            any = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
            record.line = ++line;
        } else {
            cell += c;
        }
    }
    endRecord();
    return records;
}

// A file name from a company's name: letters, digits, '-' and '_' kept, every other run of
// characters one '_', so that the name stays inside the folder and works on every system.
QString SafeBaseName(const QString& company) {
    QString name;
    for (const QChar c : company.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            name += c;
        else if (!name.endsWith(QLatin1Char('_')))
            name += QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('_')) || name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('_'))) name.chop(1);
    return name.left(100);
}

void RowMessage(QTextStream& err, const QString& file, int line, const QString& text) {
    WriteMessageLines(err, sPrint(DllLoadString(23152), {file, QString::number(line), text}));
}

int NewFromCsv(const ReportOptions& opt, QTextStream& out, QTextStream& err) {
    const QString csvPath = AbsolutePath(opt.from);
    // Too large, unreadable or not a plain file: refused with its own reason.
    if (const std::optional<FileMessage> problem = FileReadProblem(csvPath)) {
        WriteMessageLines(err, FileMessageText(*problem));
        return ReportExit::FileRefused;
    }
    QFile f(csvPath);
    if (!IsRegularFile(csvPath) || !f.open(QIODevice::ReadOnly)) {
        WriteMessageLines(err, sPrint(DllLoadString(23154), {opt.from}));
        return ReportExit::FileRefused;
    }
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QList<CsvRecord> records = ParseCsv(text);
    if (records.isEmpty()) return ReportUsageError(err, opt.from + QStringLiteral(": no rows"));
    QStringList header;
    for (const QString& h : records.first().cells) {
        const QString name = h.trimmed();
        // A column is an answer's name; a row's answer comes after the command line's.
        const bool known = name == QLatin1String("company") || name == QLatin1String("contact") ||
                           name == QLatin1String("compare") ||
                           name == QLatin1String("compare-name") ||
                           name == QLatin1String("years") || CommonParameterKeys().contains(name);
        if (!known || header.contains(name))
            return ReportUsageError(err, opt.from + QStringLiteral(": ") +
                                             (known ? QStringLiteral("column given twice: ")
                                                    : QStringLiteral("unknown column: ")) +
                                             name);
        header << name;
    }
    const QString dir = AbsolutePath(opt.outDir);
    const QStringList reads = ProgramFiles() << csvPath;
    QSet<QString> made;  // the names of this run, compared without case
    bool badRow = false;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord& row = records[r];
        if (row.cells.size() != header.size()) {
            RowMessage(err, opt.from, row.line,
                       sPrint(DllLoadString(23155),
                              {QString::number(row.cells.size()), QString::number(header.size())}));
            badRow = true;
            continue;
        }
        NewAnalysisAnswers answers = opt.answers;
        QString error;
        bool ok = true;
        for (qsizetype c = 0; c < header.size() && ok; ++c) {
            if (row.cells[c].trimmed().isEmpty()) continue;  // not answered in this row
            ok = TakeNewAnswer(header[c], row.cells[c], answers, error);
        }
        if (ok) ok = CheckNewAnswers(answers, error);
        const QString base = SafeBaseName(answers.company.value_or(QString()));
        if (ok && base.isEmpty()) {
            error = DllLoadString(23153);
            ok = false;
        }
        if (!ok) {
            RowMessage(err, opt.from, row.line, error);
            badRow = true;
            continue;
        }
        // Two rows of one company get numbered names instead of replacing each other.
        QString name = base;
        for (int n = 2; made.contains(name.toUpper()); ++n)
            name = base + QLatin1Char('-') + QString::number(n);
        made.insert(name.toUpper());
        const QString target = dir + QLatin1Char('/') + name + QLatin1Char('.') + Names().extCommon;
        const NewFailure failed = MakeAnalysis(answers, target, opt.force, reads, err);
        if (failed.status != ReportExit::Ok) {
            if (!failed.message.isEmpty()) RowMessage(err, opt.from, row.line, failed.message);
            badRow = true;
            continue;
        }
        out << target << '\n';
        out.flush();
    }
    return ReportFinishOutput(out, err, badRow ? ReportExit::Unavailable : ReportExit::Ok);
}

}  // namespace

int NewCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
               QTextStream& err) {
    ReportSession session(opt, programDir, err, opt.file);
    if (session.failed()) return *session.failed();
    if (!opt.from.isEmpty()) return NewFromCsv(opt, out, err);
    const QString target = AbsolutePath(opt.file);
    const NewFailure failed = MakeAnalysis(opt.answers, target, opt.force, ProgramFiles(), err);
    if (failed.status != ReportExit::Ok) {
        if (!failed.message.isEmpty()) WriteMessageLines(err, failed.message);
        return failed.status;
    }
    out << target << '\n';
    return ReportFinishOutput(out, err, ReportExit::Ok);
}

}  // namespace quillon
