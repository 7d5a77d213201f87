/*
 * Turns the program's arguments into one action with an optional working folder and an error text.
 * Help and version are checked first, then parse errors, then that at most one folder is named and
 * that --home does not come with one. usage, version and homeFolder supply the texts and the path
 * that the options refer to.
 */
#include "CommandLine.h"
#include <QCommandLineParser>
#include <QStandardPaths>

namespace {
const QString kHome = QStringLiteral("home");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // With this mode "-home" is read as the long option "home", not as the short letters h, o, m,
    // e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(kHome));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), kHelp}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), kVersion}));

    CommandLine line;
    // The parser takes the first element as the program's name. Help and
    // version are answered whatever else is given.
    const bool parsed = parser.parse(QStringList{QStringLiteral("keizai-shihyo")} + arguments);
    if (parser.isSet(kHelp)) {
        line.action = Action::Help;
        return line;
    }
    if (parser.isSet(kVersion)) {
        line.action = Action::Version;
        return line;
    }
    if (!parsed) {
        line.action = Action::Wrong;
        const QStringList unknown = parser.unknownOptionNames();
        // When no option name was unknown, the parser's own error text is shown; otherwise only
        // the first unknown name is reported.
        line.problem = unknown.isEmpty() ? parser.errorText()
                                         : QStringLiteral("不明な指定です: %1").arg(unknown.first());
        return line;
    }

    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1 || (parser.isSet(kHome) && !folders.isEmpty())) {
        line.action = Action::Wrong;
        line.problem = QStringLiteral("作業フォルダは一つだけ指定できます");
        return line;
    }
    // With neither --home nor a folder, line.folder keeps its default value.
    if (parser.isSet(kHome)) {
        line.folder = Folder::Home;
    } else if (!folders.isEmpty()) {
        line.folder = Folder::Named;
        line.named = folders.first();
    }
    return line;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "使い方: keizai-shihyo [FOLDER | --home]\n"
        "  経済指標記録を起動します。作業フォルダの SQDB.DB に記録します。\n"
        "  SQDB.DB がないか空なら、標準のデータ辞書で作るかどうかを尋ねます。\n"
        "  FOLDER     このフォルダを作業フォルダにします (指定がなければ今のフォルダ)。\n"
        "  --home     利用者のデータフォルダ %1 を作業フォルダにします (なければ作ります)。\n"
        "  --help     この説明を表示します。\n"
        "  --version  版を表示します。")
        .arg(homeFolder());
}

QString CommandLine::version()
{
    // KEIZAI_VERSION must expand to a string literal, which is joined to the program name at
    // compile time.
    return QStringLiteral("keizai-shihyo " KEIZAI_VERSION);
}

QString CommandLine::homeFolder()
{
    // The folder is only named here, not created.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/keizai-shihyo");
}
