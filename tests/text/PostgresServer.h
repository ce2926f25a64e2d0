#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct pg_conn;

// A throw-away PostgreSQL server: a cluster made by initdb in a temporary folder, listening on a Unix
// socket in that folder only (no TCP port), stopped and removed with this object. The binaries are
// found on the PATH, else in Debian's /usr/lib/postgresql/<version>/bin (the newest). The server refuses
// to run as root: under root, initdb and pg_ctl run as the unprivileged "postgres" user that Debian's
// server package makes, through runuser, and the folder is handed to that user.
class PostgresServer
{
public:
    PostgresServer();
    ~PostgresServer();

    // Why the server is not running, in a sentence, with the log of the failed step; empty when it runs.
    const QString& failure() const { return _failure; }

    // Runs the statements; answers the first column of every row of the last one, a null text for
    // NULL. The server's error goes to *error (empty on success).
    QStringList column(const QString& sql, QString* error);
    // Runs one statement with texts passed as parameters ($1, $2...), past every escaping of ours.
    QString execute(const QString& sql, const QStringList& parameters);
    // Runs "COPY ... FROM STDIN" and sends data, lines in the text form; answers the server's error.
    QString copyIn(const QString& copyStatement, const QString& data);

private:
    QString start();
    QString run(const QString& program, const QStringList& arguments);

    QTemporaryDir _folder;
    QString _binaries;
    pg_conn* _connection = nullptr;
    bool _started = false;
    QString _failure;
};
