<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>kMsgErreur</source>
        <translation>Une erreur interne s’est produite (erreur n° %ld). Si elle se reproduit, contactez l’assistance Brenvik en indiquant ce numéro.</translation>
    </message>
    <message>
        <source>kTitreErreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>kBoutonOK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>kBoutonQuitter</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>kBoutonOui</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>kBoutonNon</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>kBoutonEnregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>kBoutonPasEnregistrer</source>
        <translation>Ne pas enregistrer</translation>
    </message>
    <message>
        <source>kBoutonSupprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>kBoutonPasSupprimer</source>
        <translation>Ne pas supprimer</translation>
    </message>
    <message>
        <source>kBoutonAnnuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>BVBtnDesactiver</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>BVBtnReactiver</source>
        <translation>Réactiver</translation>
    </message>
    <message>
        <source>kMenuSiteWeb</source>
        <translation>Site web de Brenvik</translation>
    </message>
    <message>
        <source>kMenuMiseAJour</source>
        <translation>Rechercher une mise à jour…</translation>
    </message>
    <message>
        <source>kMenuFermer</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>kMenuQuitter</source>
        <translation>Quitter Odovia</translation>
    </message>
    <message>
        <source>kMenuAide</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>kMenuAssistance</source>
        <translation>Assistance en ligne</translation>
    </message>
    <message>
        <source>kMenuContact</source>
        <translation>Écrire à l’assistance</translation>
    </message>
</context>
</TS>
