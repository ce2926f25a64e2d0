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
    <message>
        <source>kNombreIncorrect</source>
        <translation>Ce n’est pas un nombre.</translation>
    </message>
    <message>
        <source>kNombreNegatif</source>
        <translation>Le nombre ne peut pas être négatif.</translation>
    </message>
    <message>
        <source>kMoisAbrege1</source>
        <translation>janv.</translation>
    </message>
    <message>
        <source>kMoisAbrege2</source>
        <translation>févr.</translation>
    </message>
    <message>
        <source>kMoisAbrege3</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>kMoisAbrege4</source>
        <translation>avr.</translation>
    </message>
    <message>
        <source>kMoisAbrege5</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>kMoisAbrege6</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>kMoisAbrege7</source>
        <translation>juil.</translation>
    </message>
    <message>
        <source>kMoisAbrege8</source>
        <translation>août</translation>
    </message>
    <message>
        <source>kMoisAbrege9</source>
        <translation>sept.</translation>
    </message>
    <message>
        <source>kMoisAbrege10</source>
        <translation>oct.</translation>
    </message>
    <message>
        <source>kMoisAbrege11</source>
        <translation>nov.</translation>
    </message>
    <message>
        <source>kMoisAbrege12</source>
        <translation>déc.</translation>
    </message>
    <message>
        <source>kListeMoisAbrege</source>
        <translation>janv.,févr.,mars,avr.,mai,juin,juil.,août,sept.,oct.,nov.,déc.</translation>
    </message>
    <message>
        <source>kListMonth3</source>
        <translation>Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec</translation>
    </message>
    <message>
        <source>kListDays3</source>
        <translation>Sun,Mon,Tue,Wed,Thu,Fri,Sat</translation>
    </message>
    <message>
        <source>kTel</source>
        <translation>Tél</translation>
    </message>
    <message>
        <source>kOperationImpossible</source>
        <translation>Opération impossible</translation>
    </message>
    <message>
        <source>kPasAutorisationEcrire</source>
        <translation>Vous n’avez pas l’autorisation d’écrire à cet endroit.</translation>
    </message>
</context>
</TS>
