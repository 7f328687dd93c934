#pragma once
// Qt's own texts (file dialogs, message boxes, standard buttons) in the interface language.
class QLocale;

// Replaces the toolkit catalog in use by the one of `locale`; without a catalog for that
// language the toolkit's texts stay English. Does nothing before the application object exists.
void loadToolkitTranslations(const QLocale& locale);
