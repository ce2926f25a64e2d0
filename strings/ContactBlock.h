#pragma once

#include <QString>

// A contact block pasted as text, its lines joined by a separator, split into the fields of a contact
// record. Every output is optional: a null pointer is a field not asked for, and what is asked for
// decides which lines are read as what.
namespace StringUtil {

// Every output asked for is set to "" first; a null text or separator stops there. An empty separator
// leaves the text in one line. In order:
// - with nom or prenom, the first line is the name line (title, name, first name: explodeTitre);
// - with qualite, the next line is the function, trimmed;
// - with num, voie, compad1, compad2, cp and ville all asked for, the address: the first line holding
//   five digits (else four) between white space, or at the start of the line and then white space, is
//   the post-code line: cp, then ville the rest of the line, trimmed. The first line before it (or the
//   part of that line before the code) that holds a street number gives num, voie after it and compad1
//   before it; the other lines fill voie, compad1 and compad2, in that order, whichever is still empty,
//   trimmed of " " and ","; lines beyond them are dropped. Without a post-code line, voie and ville
//   are the next two lines as they are;
// - each remaining line, trimmed: "T ", "T. ", "Tel ", "Tel. ", or the localized "kTel" ("Tél")
//   followed by " " or ". ", in any letter case, begins a telephone, "F ", "F. " or "Fax " a fax, "E " or "Email " an
//   e-mail, the last one of each kind winning; without num or voie but with ville, another line is "code town" (until
//   cp is filled), or else the town (until ville is filled); any other line is the country, the first one only.
void explodeWithSep(const QString& text, const QString& sep, QString* titre, QString* nom, QString* prenom,
                    QString* qualite, QString* num, QString* voie, QString* compad1, QString* compad2, QString* cp,
                    QString* ville, QString* pays, QString* tel, QString* fax, QString* email);
// The same without a first name: the marks of one stay in the name.
void explodeWithSep(const QString& text, const QString& sep, QString* titre, QString* nom, QString* qualite,
                    QString* num, QString* voie, QString* compad1, QString* compad2, QString* cp, QString* ville,
                    QString* pays, QString* tel, QString* fax, QString* email);

} // namespace StringUtil
