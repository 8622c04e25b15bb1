#pragma once
// The private data file of one library or questionnaire file: empty
// collections of everything such a file may add, for US English only.
class CqDataFile;
class CxLanguage;

class CqLibraryDataFile {
public:
    static void CreateCollections(CqDataFile& dataFile);
    static const CxLanguage& Language();
};
