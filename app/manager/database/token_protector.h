#pragma once
// Keeps the access token out of the database in the clear: AES-256-GCM under a random key
// kept in a file that only the user can read. The protected form is a text with its own
// prefix; any other stored text is taken to be a token stored before protection existed.
#include "manager/database/box/hive_result.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

class TokenProtector {
public:
    explicit TokenProtector(QString keyFilePath);

    // The protected text; an empty token stays empty. Creates the key file on first use.
    hive::Result<QString> protect(const QString& token) const;
    // The token of a protected text, the text itself when it is not protected, or empty when
    // it is protected but cannot be opened (a lost key or changed bytes): signed out.
    QString unprotect(const QString& stored) const;

    static bool isProtected(const QString& stored);
    const QString& keyFilePath() const { return m_keyFilePath; }

private:
    hive::Result<QByteArray> key(bool create) const;

    QString m_keyFilePath;
    // Records may be read on several threads at once (a large box is decoded in pieces).
    mutable QMutex m_keyLock;
    mutable QByteArray m_key;
};
