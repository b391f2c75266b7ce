// Glyph names and the Unicode they stand for. Made from the CFF standard strings (SIDs 0 to 390, in order),
// the Adobe Glyph List (glyphlist.txt) for the Latin, Greek, Cyrillic, punctuation and symbol blocks, and
// the TeX glyph list (texglyphlist.txt) for TeX fonts' own names; both lists as texlive-base ships them.
// Names outside these blocks read through the uniXXXX and uXXXX[XX] rules.
#include "pdf/fonts/glyph_table.h"

namespace pagemill::pdf::fonts {

// Space-separated; the standard strings first, then the further names.
const char glyph_names[] =
    ".notdef space exclam quotedbl numbersign dollar percent ampersand quoteright parenleft parenright "
    "asterisk plus comma hyphen period slash zero one two three four five six seven eight nine colon "
    "semicolon less equal greater question at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z bracketleft "
    "backslash bracketright asciicircum underscore quoteleft a b c d e f g h i j k l m n o p q r s t u v w x "
    "y z braceleft bar braceright asciitilde exclamdown cent sterling fraction yen florin section currency "
    "quotesingle quotedblleft guillemotleft guilsinglleft guilsinglright fi fl endash dagger daggerdbl "
    "periodcentered paragraph bullet quotesinglbase quotedblbase quotedblright guillemotright ellipsis "
    "perthousand questiondown grave acute circumflex tilde macron breve dotaccent dieresis ring cedilla "
    "hungarumlaut ogonek caron emdash AE ordfeminine Lslash Oslash OE ordmasculine ae dotlessi lslash oslash "
    "oe germandbls onesuperior logicalnot mu trademark Eth onehalf plusminus Thorn onequarter divide "
    "brokenbar degree thorn threequarters twosuperior registered minus eth multiply threesuperior copyright "
    "Aacute Acircumflex Adieresis Agrave Aring Atilde Ccedilla Eacute Ecircumflex Edieresis Egrave Iacute "
    "Icircumflex Idieresis Igrave Ntilde Oacute Ocircumflex Odieresis Ograve Otilde Scaron Uacute Ucircumflex "
    "Udieresis Ugrave Yacute Ydieresis Zcaron aacute acircumflex adieresis agrave aring atilde ccedilla "
    "eacute ecircumflex edieresis egrave iacute icircumflex idieresis igrave ntilde oacute ocircumflex "
    "odieresis ograve otilde scaron uacute ucircumflex udieresis ugrave yacute ydieresis zcaron exclamsmall "
    "Hungarumlautsmall dollaroldstyle dollarsuperior ampersandsmall Acutesmall parenleftsuperior "
    "parenrightsuperior twodotenleader onedotenleader zerooldstyle oneoldstyle twooldstyle threeoldstyle "
    "fouroldstyle fiveoldstyle sixoldstyle sevenoldstyle eightoldstyle nineoldstyle commasuperior "
    "threequartersemdash periodsuperior questionsmall asuperior bsuperior centsuperior dsuperior esuperior "
    "isuperior lsuperior msuperior nsuperior osuperior rsuperior ssuperior tsuperior ff ffi ffl "
    "parenleftinferior parenrightinferior Circumflexsmall hyphensuperior Gravesmall Asmall Bsmall Csmall "
    "Dsmall Esmall Fsmall Gsmall Hsmall Ismall Jsmall Ksmall Lsmall Msmall Nsmall Osmall Psmall Qsmall Rsmall "
    "Ssmall Tsmall Usmall Vsmall Wsmall Xsmall Ysmall Zsmall colonmonetary onefitted rupiah Tildesmall "
    "exclamdownsmall centoldstyle Lslashsmall Scaronsmall Zcaronsmall Dieresissmall Brevesmall Caronsmall "
    "Dotaccentsmall Macronsmall figuredash hypheninferior Ogoneksmall Ringsmall Cedillasmall "
    "questiondownsmall oneeighth threeeighths fiveeighths seveneighths onethird twothirds zerosuperior "
    "foursuperior fivesuperior sixsuperior sevensuperior eightsuperior ninesuperior zeroinferior oneinferior "
    "twoinferior threeinferior fourinferior fiveinferior sixinferior seveninferior eightinferior nineinferior "
    "centinferior dollarinferior periodinferior commainferior Agravesmall Aacutesmall Acircumflexsmall "
    "Atildesmall Adieresissmall Aringsmall AEsmall Ccedillasmall Egravesmall Eacutesmall Ecircumflexsmall "
    "Edieresissmall Igravesmall Iacutesmall Icircumflexsmall Idieresissmall Ethsmall Ntildesmall Ogravesmall "
    "Oacutesmall Ocircumflexsmall Otildesmall Odieresissmall OEsmall Oslashsmall Ugravesmall Uacutesmall "
    "Ucircumflexsmall Udieresissmall Yacutesmall Thornsmall Ydieresissmall 001.000 001.001 001.002 001.003 "
    "Black Bold Book Light Medium Regular Roman Semibold Abreve Alpha Amacron Aogonek Beta Cacute Ccaron "
    "Ccircumflex Cdot Cdotaccent Chi Dcaron Dcroat Delta Dslash Ebreve Ecaron Edot Edotaccent Emacron Eng "
    "Eogonek Epsilon Eta Euro Gamma Gbreve Gcedilla Gcircumflex Gcommaaccent Gdot Gdotaccent H18533 H18543 "
    "H18551 H22073 Hbar Hcircumflex IJ Ibreve Idot Idotaccent Ifraktur Imacron Iogonek Iota Iotadieresis "
    "Itilde Jcircumflex Kappa Kcedilla Kcommaaccent Lacute Lambda Lcaron Lcedilla Lcommaaccent Ldot "
    "Ldotaccent Mu Nacute Ncaron Ncedilla Ncommaaccent Nu Obreve Ohm Ohungarumlaut Omacron Omega Omicron Phi "
    "Pi Psi Racute Rcaron Rcedilla Rcommaaccent Rfraktur Rho Sacute Scedilla Scircumflex Scommaaccent Sigma "
    "Tau Tbar Tcaron Tcedilla Tcommaaccent Theta Ubreve Uhungarumlaut Umacron Uogonek Upsilon Upsilondieresis "
    "Uring Utilde Wcircumflex Xi Ycircumflex Zacute Zdot Zdotaccent Zeta abreve acutelowmod afii10017 "
    "afii10018 afii10019 afii10020 afii10021 afii10022 afii10023 afii10024 afii10025 afii10026 afii10027 "
    "afii10028 afii10029 afii10030 afii10031 afii10032 afii10033 afii10034 afii10035 afii10036 afii10037 "
    "afii10038 afii10039 afii10040 afii10041 afii10042 afii10043 afii10044 afii10045 afii10046 afii10047 "
    "afii10048 afii10049 afii10050 afii10051 afii10052 afii10053 afii10054 afii10055 afii10056 afii10057 "
    "afii10058 afii10059 afii10060 afii10061 afii10062 afii10065 afii10066 afii10067 afii10068 afii10069 "
    "afii10070 afii10071 afii10072 afii10073 afii10074 afii10075 afii10076 afii10077 afii10078 afii10079 "
    "afii10080 afii10081 afii10082 afii10083 afii10084 afii10085 afii10086 afii10087 afii10088 afii10089 "
    "afii10090 afii10091 afii10092 afii10093 afii10094 afii10095 afii10096 afii10097 afii10098 afii10099 "
    "afii10100 afii10101 afii10102 afii10103 afii10104 afii10105 afii10106 afii10107 afii10108 afii10109 "
    "afii10110 afii10145 afii10193 aleph allequal alpha amacron angle angleleft angleright anoteleia aogonek "
    "approaches approxequal approxequalorimage approximatelyequal arrowboth arrowdown arrowleft arrowright "
    "arrowup arrowupdn asteriskmath asterism asymptoticallyequal because beta blackdownpointingtriangle "
    "blackleftpointingpointer blackrightpointingpointer blacksquare blackuppointingtriangle bulletoperator "
    "cacute ccaron ccircumflex cdot cdotaccent chi club clubsuitblack colontriangularhalfmod "
    "colontriangularmod congruent contourintegral dcaron dcroat delta diamond diamondsuitwhite divides "
    "divisionslash dmacron dotmath downtackmod ebreve ecaron edot edotaccent element emacron emptyset eng "
    "eogonek epsilon equivalence estimated eta euro existential filledbox firsttonechinese forall "
    "fourthtonechinese gamma gbreve gcedilla gcircumflex gcommaaccent gdot gdotaccent geometricallyequal "
    "gradient gravelowmod greaterequal greateroverequal hbar hcircumflex heart heartsuitblack heartsuitwhite "
    "horizontalbar house hyphentwo ibreve ij ilde imacron imageorapproximatelyequal increment infinity "
    "integral intersection iogonek iota iotadieresis itilde jcircumflex kappa kcedilla kcommaaccent "
    "kgreenlandic lacute lambda lcaron lcedilla lcommaaccent ldot ldotaccent lessequal lessoverequal "
    "logicaland logicalor longs lozenge lsquare macronlowmod middot minusmod minusplus minute mu1 muchgreater "
    "muchless nabla nacute napostrophe nbspace ncaron ncedilla ncommaaccent nonbreakingspace notcontains "
    "notelement notelementof notequal notgreater notidentical notless notparallel notsubset notsuperset nu "
    "numero obreve ohungarumlaut omacron omega omicron openbullet orthogonal overline overscore parallel "
    "partialdiff perpendicular phi pi plusmod primereversed product propersubset propersuperset proportion "
    "proportional psi quoteleftreversed quotereversed quoterightn racute radical ratio rcaron rcedilla "
    "rcommaaccent referencemark reflexsubset reflexsuperset reversedtilde rho rightangle ringhalfleftcentered "
    "ringhalfrightcentered sacute scedilla scircumflex scommaaccent second secondtonechinese sfthyphen sigma "
    "sigma1 sigmafinal similar slong softhyphen spade spadesuitblack spadesuitwhite subset subsetnotequal "
    "subsetorequal suchthat summation superset supersetnotequal supersetorequal tackdown tackleft tau tbar "
    "tcaron tcedilla tcommaaccent thereexists therefore theta tildeoperator triagdn triaglf triagrt triagup "
    "twodotleader ubreve uhungarumlaut umacron union universal uogonek upsilon upsilondieresis uptackmod "
    "uring utilde verticallinelowmod verticallinemod wcircumflex weierstrass whitebullet whitesquare xi "
    "ycircumflex zacute zdot zdotaccent zeta Ifractur Ng Rfractur angbracketleft angbracketright arrowbothv "
    "arrowdblbothv asteriskcentered bardbl ceilingleft ceilingright circlecopyrt circledivide circledot "
    "circleminus equivasymptotic floorleft floorright greatermuch interrobang latticetop lessmuch lscript ng "
    "owner pertenthousand phi1 similarequal turnstileleft turnstileright wreathproduct Dbar dbar rangedash "
    "punctdash Yen between circleR circleasterisk circleequal circlering complement defines difference "
    "dotplus equaldotleftright equaldotrightleft equalsdots geomequivalent greaterdblequal lessdblequal "
    "measuredangle primereverse revsimilar ringinequal sphericalangle square squaredot squareminus "
    "squaremultiply squareplus squaresolid triangledownsld trianglesolid approxorequal equalorsimilar "
    "greaterornotdbleql greaterornotequal integerdivide lessornotdbleql lessornotequal notapproxequal notbar "
    "notexistential notsimilar notsubseteql notsubsetoreql notsuperseteql notsupersetoreql subsetnoteql "
    "supersetnoteql ";

const std::uint16_t glyph_code_points[] = {
    0x0000, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x2019, 0x0028, 0x0029, 0x002a,
    0x002b, 0x002c, 0x002d, 0x002e, 0x002f, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036,
    0x0037, 0x0038, 0x0039, 0x003a, 0x003b, 0x003c, 0x003d, 0x003e, 0x003f, 0x0040, 0x0041, 0x0042,
    0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004a, 0x004b, 0x004c, 0x004d, 0x004e,
    0x004f, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005a,
    0x005b, 0x005c, 0x005d, 0x005e, 0x005f, 0x2018, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066,
    0x0067, 0x0068, 0x0069, 0x006a, 0x006b, 0x006c, 0x006d, 0x006e, 0x006f, 0x0070, 0x0071, 0x0072,
    0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007a, 0x007b, 0x007c, 0x007d, 0x007e,
    0x00a1, 0x00a2, 0x00a3, 0x2044, 0x00a5, 0x0192, 0x00a7, 0x00a4, 0x0027, 0x201c, 0x00ab, 0x2039,
    0x203a, 0xfb01, 0xfb02, 0x2013, 0x2020, 0x2021, 0x00b7, 0x00b6, 0x2022, 0x201a, 0x201e, 0x201d,
    0x00bb, 0x2026, 0x2030, 0x00bf, 0x0060, 0x00b4, 0x02c6, 0x02dc, 0x00af, 0x02d8, 0x02d9, 0x00a8,
    0x02da, 0x00b8, 0x02dd, 0x02db, 0x02c7, 0x2014, 0x00c6, 0x00aa, 0x0141, 0x00d8, 0x0152, 0x00ba,
    0x00e6, 0x0131, 0x0142, 0x00f8, 0x0153, 0x00df, 0x00b9, 0x00ac, 0x00b5, 0x2122, 0x00d0, 0x00bd,
    0x00b1, 0x00de, 0x00bc, 0x00f7, 0x00a6, 0x00b0, 0x00fe, 0x00be, 0x00b2, 0x00ae, 0x2212, 0x00f0,
    0x00d7, 0x00b3, 0x00a9, 0x00c1, 0x00c2, 0x00c4, 0x00c0, 0x00c5, 0x00c3, 0x00c7, 0x00c9, 0x00ca,
    0x00cb, 0x00c8, 0x00cd, 0x00ce, 0x00cf, 0x00cc, 0x00d1, 0x00d3, 0x00d4, 0x00d6, 0x00d2, 0x00d5,
    0x0160, 0x00da, 0x00db, 0x00dc, 0x00d9, 0x00dd, 0x0178, 0x017d, 0x00e1, 0x00e2, 0x00e4, 0x00e0,
    0x00e5, 0x00e3, 0x00e7, 0x00e9, 0x00ea, 0x00eb, 0x00e8, 0x00ed, 0x00ee, 0x00ef, 0x00ec, 0x00f1,
    0x00f3, 0x00f4, 0x00f6, 0x00f2, 0x00f5, 0x0161, 0x00fa, 0x00fb, 0x00fc, 0x00f9, 0x00fd, 0x00ff,
    0x017e, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x207d, 0x207e, 0x2025, 0x2024, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x207f, 0x0000, 0x0000,
    0x0000, 0x0000, 0xfb00, 0xfb03, 0xfb04, 0x208d, 0x208e, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x20a1, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x2012, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x215b, 0x215c, 0x215d, 0x215e,
    0x2153, 0x2154, 0x2070, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079, 0x2080, 0x2081, 0x2082,
    0x2083, 0x2084, 0x2085, 0x2086, 0x2087, 0x2088, 0x2089, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0102, 0x0391, 0x0100, 0x0104, 0x0392,
    0x0106, 0x010c, 0x0108, 0x010a, 0x010a, 0x03a7, 0x010e, 0x0110, 0x2206, 0x0110, 0x0114, 0x011a,
    0x0116, 0x0116, 0x0112, 0x014a, 0x0118, 0x0395, 0x0397, 0x20ac, 0x0393, 0x011e, 0x0122, 0x011c,
    0x0122, 0x0120, 0x0120, 0x25cf, 0x25aa, 0x25ab, 0x25a1, 0x0126, 0x0124, 0x0132, 0x012c, 0x0130,
    0x0130, 0x2111, 0x012a, 0x012e, 0x0399, 0x03aa, 0x0128, 0x0134, 0x039a, 0x0136, 0x0136, 0x0139,
    0x039b, 0x013d, 0x013b, 0x013b, 0x013f, 0x013f, 0x039c, 0x0143, 0x0147, 0x0145, 0x0145, 0x039d,
    0x014e, 0x2126, 0x0150, 0x014c, 0x2126, 0x039f, 0x03a6, 0x03a0, 0x03a8, 0x0154, 0x0158, 0x0156,
    0x0156, 0x211c, 0x03a1, 0x015a, 0x015e, 0x015c, 0x0218, 0x03a3, 0x03a4, 0x0166, 0x0164, 0x0162,
    0x0162, 0x0398, 0x016c, 0x0170, 0x016a, 0x0172, 0x03a5, 0x03ab, 0x016e, 0x0168, 0x0174, 0x039e,
    0x0176, 0x0179, 0x017b, 0x017b, 0x0396, 0x0103, 0x02cf, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414,
    0x0415, 0x0401, 0x0416, 0x0417, 0x0418, 0x0419, 0x041a, 0x041b, 0x041c, 0x041d, 0x041e, 0x041f,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042a, 0x042b,
    0x042c, 0x042d, 0x042e, 0x042f, 0x0490, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408,
    0x0409, 0x040a, 0x040b, 0x040c, 0x040e, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0451,
    0x0436, 0x0437, 0x0438, 0x0439, 0x043a, 0x043b, 0x043c, 0x043d, 0x043e, 0x043f, 0x0440, 0x0441,
    0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044a, 0x044b, 0x044c, 0x044d,
    0x044e, 0x044f, 0x0491, 0x0452, 0x0453, 0x0454, 0x0455, 0x0456, 0x0457, 0x0458, 0x0459, 0x045a,
    0x045b, 0x045c, 0x045e, 0x040f, 0x045f, 0x2135, 0x224c, 0x03b1, 0x0101, 0x2220, 0x2329, 0x232a,
    0x0387, 0x0105, 0x2250, 0x2248, 0x2252, 0x2245, 0x2194, 0x2193, 0x2190, 0x2192, 0x2191, 0x2195,
    0x2217, 0x2042, 0x2243, 0x2235, 0x03b2, 0x25bc, 0x25c4, 0x25ba, 0x25a0, 0x25b2, 0x2219, 0x0107,
    0x010d, 0x0109, 0x010b, 0x010b, 0x03c7, 0x2663, 0x2663, 0x02d1, 0x02d0, 0x2245, 0x222e, 0x010f,
    0x0111, 0x03b4, 0x2666, 0x2662, 0x2223, 0x2215, 0x0111, 0x22c5, 0x02d5, 0x0115, 0x011b, 0x0117,
    0x0117, 0x2208, 0x0113, 0x2205, 0x014b, 0x0119, 0x03b5, 0x2261, 0x212e, 0x03b7, 0x20ac, 0x2203,
    0x25a0, 0x02c9, 0x2200, 0x02cb, 0x03b3, 0x011f, 0x0123, 0x011d, 0x0123, 0x0121, 0x0121, 0x2251,
    0x2207, 0x02ce, 0x2265, 0x2267, 0x0127, 0x0125, 0x2665, 0x2665, 0x2661, 0x2015, 0x2302, 0x2010,
    0x012d, 0x0133, 0x02dc, 0x012b, 0x2253, 0x2206, 0x221e, 0x222b, 0x2229, 0x012f, 0x03b9, 0x03ca,
    0x0129, 0x0135, 0x03ba, 0x0137, 0x0137, 0x0138, 0x013a, 0x03bb, 0x013e, 0x013c, 0x013c, 0x0140,
    0x0140, 0x2264, 0x2266, 0x2227, 0x2228, 0x017f, 0x25ca, 0x2113, 0x02cd, 0x00b7, 0x02d7, 0x2213,
    0x2032, 0x00b5, 0x226b, 0x226a, 0x2207, 0x0144, 0x0149, 0x00a0, 0x0148, 0x0146, 0x0146, 0x00a0,
    0x220c, 0x2209, 0x2209, 0x2260, 0x226f, 0x2262, 0x226e, 0x2226, 0x2284, 0x2285, 0x03bd, 0x2116,
    0x014f, 0x0151, 0x014d, 0x03c9, 0x03bf, 0x25e6, 0x221f, 0x203e, 0x00af, 0x2225, 0x2202, 0x22a5,
    0x03c6, 0x03c0, 0x02d6, 0x2035, 0x220f, 0x2282, 0x2283, 0x2237, 0x221d, 0x03c8, 0x201b, 0x201b,
    0x0149, 0x0155, 0x221a, 0x2236, 0x0159, 0x0157, 0x0157, 0x203b, 0x2286, 0x2287, 0x223d, 0x03c1,
    0x221f, 0x02d3, 0x02d2, 0x015b, 0x015f, 0x015d, 0x0219, 0x2033, 0x02ca, 0x00ad, 0x03c3, 0x03c2,
    0x03c2, 0x223c, 0x017f, 0x00ad, 0x2660, 0x2660, 0x2664, 0x2282, 0x228a, 0x2286, 0x220b, 0x2211,
    0x2283, 0x228b, 0x2287, 0x22a4, 0x22a3, 0x03c4, 0x0167, 0x0165, 0x0163, 0x0163, 0x2203, 0x2234,
    0x03b8, 0x223c, 0x25bc, 0x25c4, 0x25ba, 0x25b2, 0x2025, 0x016d, 0x0171, 0x016b, 0x222a, 0x2200,
    0x0173, 0x03c5, 0x03cb, 0x02d4, 0x016f, 0x0169, 0x02cc, 0x02c8, 0x0175, 0x2118, 0x25e6, 0x25a1,
    0x03be, 0x0177, 0x017a, 0x017c, 0x017c, 0x03b6, 0x2111, 0x014a, 0x211c, 0x2329, 0x232a, 0x2195,
    0x21d5, 0x2217, 0x2225, 0x2308, 0x2309, 0x25cb, 0x2298, 0x2299, 0x2296, 0x224d, 0x230a, 0x230b,
    0x226b, 0x203d, 0x22a4, 0x226a, 0x2113, 0x014b, 0x220b, 0x2031, 0x03c6, 0x2243, 0x22a2, 0x22a3,
    0x2240, 0x0110, 0x0111, 0x2013, 0x2014, 0x00a5, 0x226c, 0x00ae, 0x229b, 0x229c, 0x229a, 0x2201,
    0x225c, 0x224f, 0x2214, 0x2252, 0x2253, 0x2251, 0x224e, 0x2267, 0x2266, 0x2221, 0x2035, 0x223d,
    0x2256, 0x2222, 0x25a1, 0x22a1, 0x229f, 0x22a0, 0x229e, 0x25a0, 0x25bc, 0x25b2, 0x224a, 0x2242,
    0x2269, 0x2269, 0x2216, 0x2268, 0x2268, 0x2247, 0x2224, 0x2204, 0x2241, 0x2288, 0x228a, 0x2289,
    0x228b, 0x228a, 0x228b,
};
const std::size_t glyph_count = 927;

// Names of TeX fonts' glyphs that stand for several letters; "name text" pairs, space-separated.
const char glyph_letter_runs[] =
    "FFsmall ff FFIsmall ffi FFLsmall ffl FIsmall fi FLsmall fl Germandbls SS Germandblssmall ss SS SS "
    "SSsmall ss ct ct st st ";

// The standard strings' numbers (SIDs) of the Standard encoding, code by code; 0 for none.
const std::uint8_t standard_encoding_sids[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
    81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
    0, 111, 112, 113, 114, 0, 115, 116, 117, 118, 119, 120, 121, 122, 0, 123,
    0, 124, 125, 126, 127, 128, 129, 130, 131, 0, 132, 133, 0, 134, 135, 136,
    137, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 138, 0, 139, 0, 0, 0, 0, 140, 141, 142, 143, 0, 0, 0, 0,
    0, 144, 0, 0, 0, 145, 0, 0, 146, 147, 148, 149, 0, 0, 0, 0,
};

// The Mac OS Roman encoding's upper half as Unicode.
const std::uint16_t mac_roman_upper[128] = {
    0x00c4, 0x00c5, 0x00c7, 0x00c9, 0x00d1, 0x00d6, 0x00dc, 0x00e1, 0x00e0, 0x00e2, 0x00e4, 0x00e3, 0x00e5, 0x00e7, 0x00e9, 0x00e8,
    0x00ea, 0x00eb, 0x00ed, 0x00ec, 0x00ee, 0x00ef, 0x00f1, 0x00f3, 0x00f2, 0x00f4, 0x00f6, 0x00f5, 0x00fa, 0x00f9, 0x00fb, 0x00fc,
    0x2020, 0x00b0, 0x00a2, 0x00a3, 0x00a7, 0x2022, 0x00b6, 0x00df, 0x00ae, 0x00a9, 0x2122, 0x00b4, 0x00a8, 0x2260, 0x00c6, 0x00d8,
    0x221e, 0x00b1, 0x2264, 0x2265, 0x00a5, 0x00b5, 0x2202, 0x2211, 0x220f, 0x03c0, 0x222b, 0x00aa, 0x00ba, 0x2126, 0x00e6, 0x00f8,
    0x00bf, 0x00a1, 0x00ac, 0x221a, 0x0192, 0x2248, 0x2206, 0x00ab, 0x00bb, 0x2026, 0x00a0, 0x00c0, 0x00c3, 0x00d5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201c, 0x201d, 0x2018, 0x2019, 0x00f7, 0x25ca, 0x00ff, 0x0178, 0x2044, 0x00a4, 0x2039, 0x203a, 0xfb01, 0xfb02,
    0x2021, 0x00b7, 0x201a, 0x201e, 0x2030, 0x00c2, 0x00ca, 0x00c1, 0x00cb, 0x00c8, 0x00cd, 0x00ce, 0x00cf, 0x00cc, 0x00d3, 0x00d4,
    0x0000, 0x00d2, 0x00da, 0x00db, 0x00d9, 0x0131, 0x02c6, 0x02dc, 0x00af, 0x02d8, 0x02d9, 0x02da, 0x00b8, 0x02dd, 0x02db, 0x02c7,
};

// The Macintosh standard order of TrueType 'post' tables (all of format 1.0, the indices below 258
// of format 2.0), as positions in glyph_names; 0 (.notdef) for the four names that list lacks
// (.null, nonmarkingreturn, apple, franc).
const std::uint16_t mac_standard_glyph_names[258] = {
    0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 104, 9, 10, 11, 12, 13,
    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
    46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
    62, 63, 64, 124, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93,
    94, 95, 173, 175, 177, 178, 186, 189, 195, 200, 203, 201, 202, 205, 204, 206,
    207, 210, 208, 209, 211, 214, 212, 213, 215, 216, 219, 217, 218, 220, 222, 225,
    223, 224, 112, 161, 97, 98, 102, 116, 115, 149, 165, 170, 153, 125, 131, 735,
    138, 141, 690, 156, 709, 674, 100, 152, 754, 803, 760, 757, 691, 139, 143, 460,
    144, 147, 123, 96, 151, 770, 101, 603, 404, 106, 120, 121, 731, 174, 176, 191,
    142, 148, 111, 137, 105, 119, 65, 8, 159, 714, 227, 198, 99, 103, 107, 108,
    109, 110, 113, 114, 117, 118, 122, 172, 179, 171, 180, 181, 182, 183, 184, 185,
    187, 188, 0, 190, 193, 194, 196, 145, 126, 127, 128, 129, 130, 132, 133, 134,
    135, 136, 140, 146, 192, 221, 199, 228, 160, 154, 167, 197, 226, 157, 162, 166,
    168, 150, 164, 169, 155, 158, 163, 0, 417, 665, 432, 472, 784, 396, 623, 397,
    624, 636,
};

}  // namespace pagemill::pdf::fonts
