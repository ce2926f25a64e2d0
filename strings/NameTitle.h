#pragma once

#include <QString>

// A name text split into its title (a civility or a legal form), its name and its first name.
// Outputs are optional: a null pointer is not filled.
namespace StringUtil {

// titre is set to "" first; nothing else happens without nom. The text is trimmed of white space;
// with prenom, a first name between "⟪" and "⟫" goes to prenom and leaves the text (without prenom, the
// marks stay in the name). With titre, a title or legal form of the title table that begins the text,
// in any letter case and followed by a space, goes to titre as the text spells it, without the space
// ("SARL Nomtest Frères" gives "SARL" and "Nomtest Frères"). nom gets the rest, trimmed.
void explodeTitre(const QString& text, QString* titre, QString* nom, QString* prenom);
void explodeTitre(const QString& text, QString* titre, QString* nom);

} // namespace StringUtil
