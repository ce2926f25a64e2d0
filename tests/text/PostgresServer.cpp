#include "PostgresServer.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// The server's own superuser in the cluster; trust authentication on the socket, so no password.
const char* const kSuperuser = "odovia";
// Under root, the user the server runs as.
const char* const kServerUser = "postgres";
// Every step is bounded, so that a server that never answers fails the suite instead of hanging it.
constexpr int kStepMilliseconds = 120000;

QString binariesFolder()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    if (!onPath.isEmpty())
        return QFileInfo(onPath).absolutePath();
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto version = versions.crbegin(); version != versions.crend(); ++version) {
        const QString folder = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*version);
        if (QFileInfo(folder + QStringLiteral("/initdb")).isExecutable())
            return folder;
    }
    return QString();
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString serverError(const PGresult* result, const pg_conn* connection)
{
    const char* message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    return QString::fromUtf8(message).trimmed();
}

} // namespace

PostgresServer::PostgresServer() : _folder(QStringLiteral("/tmp/odovia-pg-XXXXXX"))
{
    _failure = start();
}

PostgresServer::~PostgresServer()
{
    if (_connection)
        PQfinish(_connection);
    if (_started)
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), _folder.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
}

QString PostgresServer::start()
{
    _binaries = binariesFolder();
    if (_binaries.isEmpty())
        return QStringLiteral("no PostgreSQL server binaries (initdb) on the PATH nor under /usr/lib/postgresql: "
                              "install the Debian package postgresql (scripts/install-deps)");
    if (!_folder.isValid())
        return QStringLiteral("cannot make a temporary folder for the cluster: ") + _folder.errorString();
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kServerUser);
        if (!user)
            return QStringLiteral("running as root, the server needs the unprivileged user \"postgres\" that the "
                                  "Debian package postgresql-common makes; there is none");
        if (chown(QFile::encodeName(_folder.path()).constData(), user->pw_uid, user->pw_gid) != 0)
            return QStringLiteral("cannot hand the cluster folder to the user \"postgres\"");
    }

    const QString data = _folder.filePath(QStringLiteral("data"));
    QString failure = run(QStringLiteral("initdb"),
                          {QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(kSuperuser),
                           QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                           QStringLiteral("--no-locale"), QStringLiteral("--no-sync")});
    if (!failure.isEmpty())
        return failure;
    // pg_ctl hands the options to a shell: the folder is quoted.
    const QString options = QStringLiteral("-k '%1' -c listen_addresses='' -F").arg(_folder.path());
    const QString log = _folder.filePath(QStringLiteral("server.log"));
    failure = run(QStringLiteral("pg_ctl"),
                  {QStringLiteral("-D"), data, QStringLiteral("-l"), log, QStringLiteral("-o"), options,
                   QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("start")});
    if (!failure.isEmpty())
        return failure + QStringLiteral("\nserver log:\n") + fileText(log);
    _started = true;

    const QByteArray host = QFile::encodeName(_folder.path());
    const char* const keys[] = {"host", "dbname", "user", "client_encoding", nullptr};
    const char* const values[] = {host.constData(), "postgres", kSuperuser, "UTF8", nullptr};
    _connection = PQconnectdbParams(keys, values, 0);
    if (PQstatus(_connection) != CONNECTION_OK)
        return QStringLiteral("cannot connect to the server on its socket: ") + serverError(nullptr, _connection);
    // Notices ("table does not exist, skipping") are not failures.
    PQsetNoticeProcessor(
        _connection, [](void*, const char*) {}, nullptr);
    return QString();
}

QString PostgresServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(_folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = _binaries + u'/' + program;
    if (geteuid() == 0)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QString::fromLatin1(kServerUser), QStringLiteral("--"), path} +
                          arguments);
    else
        process.start(path, arguments);
    if (!process.waitForStarted(kStepMilliseconds))
        return QStringLiteral("cannot start %1: %2").arg(process.program(), process.errorString());
    const bool finished = process.waitForFinished(kStepMilliseconds);
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (!finished) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 did not end: %2\n%3").arg(program, process.errorString(), output);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed (exit code %2):\n%3").arg(program).arg(process.exitCode()).arg(output);
    return QString();
}

QStringList PostgresServer::column(const QString& sql, QString* error)
{
    error->clear();
    PGresult* result = PQexec(_connection, sql.toUtf8().constData());
    QStringList values;
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(result); ++row)
            values.append(PQgetisnull(result, row, 0) ? QString() : QString::fromUtf8(PQgetvalue(result, row, 0)));
    } else if (status != PGRES_COMMAND_OK) {
        *error = serverError(result, _connection);
    }
    PQclear(result);
    return values;
}

QString PostgresServer::execute(const QString& sql, const QStringList& parameters)
{
    std::vector<QByteArray> utf8;
    std::vector<const char*> values;
    for (const QString& parameter : parameters)
        utf8.push_back(parameter.toUtf8());
    for (const QByteArray& value : utf8)
        values.push_back(value.constData());
    PGresult* result = PQexecParams(_connection, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    const QString error =
        status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? QString() : serverError(result, _connection);
    PQclear(result);
    return error;
}

QString PostgresServer::copyIn(const QString& copyStatement, const QString& data)
{
    PGresult* result = PQexec(_connection, copyStatement.toUtf8().constData());
    if (PQresultStatus(result) != PGRES_COPY_IN) {
        const QString error = serverError(result, _connection);
        PQclear(result);
        return error.isEmpty() ? QStringLiteral("the statement did not start a COPY") : error;
    }
    PQclear(result);
    const QByteArray bytes = data.toUtf8();
    if (PQputCopyData(_connection, bytes.constData(), int(bytes.size())) != 1 ||
        PQputCopyEnd(_connection, nullptr) != 1)
        return serverError(nullptr, _connection);
    QString error;
    while ((result = PQgetResult(_connection)) != nullptr) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            error = serverError(result, _connection);
        PQclear(result);
    }
    return error;
}
