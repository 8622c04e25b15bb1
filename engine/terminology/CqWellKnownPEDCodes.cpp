/*
 * Defines the well-known PED name, value and property objects as default-constructed globals, plus
 * constant tables that reach them by address. The name and value tables pair a dotted code string
 * with its global. The property table ties one name object and one value object to the property
 * object for that pair. A separate list holds category OID strings, and the e-visit table holds
 * four integers per rule row. Array bounds come from count constants declared in the header, and
 * no code in this file fills the objects themselves.
 */
#include "terminology/CqWellKnownPEDCodes.h"

// Heads the first 135 rows of the property table, one for each value from g_pedValue_4_2_9162
// through g_pedValue_4_2_9296; no other name is paired with those values.
CqPEDCodeName g_pedName_2_2;
// Heads the last six property rows, paired with values 6680, 6684, 6672, 6670, 6683 and 6685 in
// that order, which is not numeric.
CqPEDCodeName g_pedName_2_2_2_1_1;
// Heads five property rows, with values 217, 216, 215, 5545 and 6679; the first three appear there
// in descending order.
CqPEDCodeName g_pedName_2_2_2_1_3;
// Heads a single property row, with g_pedValue_4_2_1149.
CqPEDCodeName g_pedName_2_2_2_1_5_2;
// Heads two property rows, with values 3 and 8, which directly follow the 135-row block for
// g_pedName_2_2.
CqPEDCodeName g_pedName_2_2_2_2;
// Listed in the name table under "2.2.2.2.2" but named by no property row; the rows for
// g_pedName_2_2_2_2 point at that object, not at this one.
CqPEDCodeName g_pedName_2_2_2_2_2;
// Reachable only through the name table; no property row refers to it.
CqPEDCodeName g_pedName_2_2_2_3;
// Heads one property row, with g_pedValue_4_2_6681.
CqPEDCodeName g_pedName_2_2_2_9_2;
// Heads fourteen property rows, the most after g_pedName_2_2. Its values run 52, 47, 1374, 56,
// 6677, 1382, 6682, 48, 1376, 54, 6676, 6668, 1377, 50, so those rows are not sorted by value.
CqPEDCodeName g_pedName_2_2_2_9_3;
// Has a row in the name table but none in the property table.
CqPEDCodeName g_pedName_2_3_1_3_1_3;
// Heads one property row, with g_pedValue_4_2_6666; its code has eight dotted parts, the most of
// any name here.
CqPEDCodeName g_pedName_2_3_2_2_1_1_4_1;
// Heads two property rows, with values 120 and 123.
CqPEDCodeName g_pedName_2_3_2_2_1_2_1;
// First of fourteen consecutive names whose codes start with "3.2", ending with g_pedName_3_2_5_5;
// the property table uses none of them, so they matter only through the name table.
CqPEDCodeName g_pedName_3_2;
CqPEDCodeName g_pedName_3_2_2_4;
CqPEDCodeName g_pedName_3_2_3_1_2;
CqPEDCodeName g_pedName_3_2_3_1_3;
CqPEDCodeName g_pedName_3_2_3_1_6;
CqPEDCodeName g_pedName_3_2_3_1_7;
CqPEDCodeName g_pedName_3_2_3_2_1;
CqPEDCodeName g_pedName_3_2_3_2_2;
CqPEDCodeName g_pedName_3_2_3_2_4;
CqPEDCodeName g_pedName_3_2_3_2_5;
CqPEDCodeName g_pedName_3_2_4_1;
CqPEDCodeName g_pedName_3_2_4_2;
CqPEDCodeName g_pedName_3_2_4_3;
CqPEDCodeName g_pedName_3_2_5_5;
// From here to the last name the codes go back to the 2.x range, so neither the declarations nor
// the name table, which follows them row for row, is sorted by code. None of these twelve names
// heads a property row.
CqPEDCodeName g_pedName_2_2_1_3_1;
CqPEDCodeName g_pedName_2_2_1_4_1_1_1;
CqPEDCodeName g_pedName_2_2_1_4_3;
// Sits between 2.2.2.1.1 and 2.2.2.1.3 in code order, both of which head property rows, yet this
// name heads none.
CqPEDCodeName g_pedName_2_2_2_1_2;
CqPEDCodeName g_pedName_2_2_2_1_4;
CqPEDCodeName g_pedName_2_3_1;
CqPEDCodeName g_pedName_2_3_1_1_2;
CqPEDCodeName g_pedName_2_3_1_2;
CqPEDCodeName g_pedName_2_3_1_3_1_2;
// Shares the start of 2.3.2.2.1.1.4.1 and 2.3.2.2.1.2.1, but the property rows for those codes
// point at their own objects, not at this one.
CqPEDCodeName g_pedName_2_3_2_2;
CqPEDCodeName g_pedName_2_3_2_2_1_1_1;
// Last name global, and the last row of the name table.
CqPEDCodeName g_pedName_2_3_2_3;
// Paired in the property table only with g_pedName_2_2_2_2, as is g_pedValue_4_2_8 below.
CqPEDCodeValue g_pedValue_4_2_3;
// Second and last value of g_pedName_2_2_2_2.
CqPEDCodeValue g_pedValue_4_2_8;
// Listed in the value table but used by no property row.
CqPEDCodeValue g_pedValue_4_2_43;
// This value and each one down to g_pedValue_4_2_56 is paired only with g_pedName_2_2_2_9_3.
CqPEDCodeValue g_pedValue_4_2_47;
CqPEDCodeValue g_pedValue_4_2_48;
CqPEDCodeValue g_pedValue_4_2_50;
CqPEDCodeValue g_pedValue_4_2_52;
CqPEDCodeValue g_pedValue_4_2_54;
CqPEDCodeValue g_pedValue_4_2_56;
// This value and g_pedValue_4_2_123 are the two values of g_pedName_2_3_2_2_1_2_1.
CqPEDCodeValue g_pedValue_4_2_120;
CqPEDCodeValue g_pedValue_4_2_123;
// Starts the three values of g_pedName_2_2_2_1_3 that are declared together; the property table
// lists them as 217, 216, 215.
CqPEDCodeValue g_pedValue_4_2_215;
CqPEDCodeValue g_pedValue_4_2_216;
// Its property row comes first among the three for g_pedName_2_2_2_1_3, ahead of 216 and 215.
CqPEDCodeValue g_pedValue_4_2_217;
// The only value of g_pedName_2_2_2_1_5_2.
CqPEDCodeValue g_pedValue_4_2_1149;
// This value through g_pedValue_4_2_1382 belongs to g_pedName_2_2_2_9_3, the same name as the
// group from 47 to 56 above.
CqPEDCodeValue g_pedValue_4_2_1374;
CqPEDCodeValue g_pedValue_4_2_1376;
CqPEDCodeValue g_pedValue_4_2_1377;
// Last of the 2.2.2.9.3 values declared before 1493; the rest of that group, 6668, 6676, 6677 and
// 6682, sits in the run from 6666 to 6685.
CqPEDCodeValue g_pedValue_4_2_1382;
// Starts five values, through g_pedValue_4_2_1857, that appear in the value table but in no
// property row.
CqPEDCodeValue g_pedValue_4_2_1493;
CqPEDCodeValue g_pedValue_4_2_1529;
CqPEDCodeValue g_pedValue_4_2_1594;
CqPEDCodeValue g_pedValue_4_2_1856;
CqPEDCodeValue g_pedValue_4_2_1857;
// Fourth value of g_pedName_2_2_2_1_3, declared apart from the group of 215 to 217.
CqPEDCodeValue g_pedValue_4_2_5545;
// The values from 6666 to 6685 are split among five names: 6666 to g_pedName_2_3_2_2_1_1_4_1;
// 6668, 6676, 6677 and 6682 to g_pedName_2_2_2_9_3; 6670, 6672, 6680, 6683, 6684 and 6685 to
// g_pedName_2_2_2_1_1; 6679 to g_pedName_2_2_2_1_3; and 6681 to g_pedName_2_2_2_9_2.
CqPEDCodeValue g_pedValue_4_2_6666;
CqPEDCodeValue g_pedValue_4_2_6668;
CqPEDCodeValue g_pedValue_4_2_6670;
CqPEDCodeValue g_pedValue_4_2_6672;
CqPEDCodeValue g_pedValue_4_2_6676;
CqPEDCodeValue g_pedValue_4_2_6677;
CqPEDCodeValue g_pedValue_4_2_6679;
CqPEDCodeValue g_pedValue_4_2_6680;
CqPEDCodeValue g_pedValue_4_2_6681;
CqPEDCodeValue g_pedValue_4_2_6682;
CqPEDCodeValue g_pedValue_4_2_6683;
CqPEDCodeValue g_pedValue_4_2_6684;
CqPEDCodeValue g_pedValue_4_2_6685;
// Starts 333 values, 6817 through 7151 with 6856 and 7150 absent. They are listed in the value
// table but paired with no name in the property table.
CqPEDCodeValue g_pedValue_4_2_6817;
CqPEDCodeValue g_pedValue_4_2_6818;
CqPEDCodeValue g_pedValue_4_2_6819;
CqPEDCodeValue g_pedValue_4_2_6820;
CqPEDCodeValue g_pedValue_4_2_6821;
CqPEDCodeValue g_pedValue_4_2_6822;
CqPEDCodeValue g_pedValue_4_2_6823;
CqPEDCodeValue g_pedValue_4_2_6824;
CqPEDCodeValue g_pedValue_4_2_6825;
CqPEDCodeValue g_pedValue_4_2_6826;
CqPEDCodeValue g_pedValue_4_2_6827;
CqPEDCodeValue g_pedValue_4_2_6828;
CqPEDCodeValue g_pedValue_4_2_6829;
CqPEDCodeValue g_pedValue_4_2_6830;
CqPEDCodeValue g_pedValue_4_2_6831;
CqPEDCodeValue g_pedValue_4_2_6832;
CqPEDCodeValue g_pedValue_4_2_6833;
CqPEDCodeValue g_pedValue_4_2_6834;
CqPEDCodeValue g_pedValue_4_2_6835;
CqPEDCodeValue g_pedValue_4_2_6836;
CqPEDCodeValue g_pedValue_4_2_6837;
CqPEDCodeValue g_pedValue_4_2_6838;
CqPEDCodeValue g_pedValue_4_2_6839;
CqPEDCodeValue g_pedValue_4_2_6840;
CqPEDCodeValue g_pedValue_4_2_6841;
CqPEDCodeValue g_pedValue_4_2_6842;
CqPEDCodeValue g_pedValue_4_2_6843;
CqPEDCodeValue g_pedValue_4_2_6844;
CqPEDCodeValue g_pedValue_4_2_6845;
CqPEDCodeValue g_pedValue_4_2_6846;
CqPEDCodeValue g_pedValue_4_2_6847;
CqPEDCodeValue g_pedValue_4_2_6848;
CqPEDCodeValue g_pedValue_4_2_6849;
CqPEDCodeValue g_pedValue_4_2_6850;
CqPEDCodeValue g_pedValue_4_2_6851;
CqPEDCodeValue g_pedValue_4_2_6852;
CqPEDCodeValue g_pedValue_4_2_6853;
CqPEDCodeValue g_pedValue_4_2_6854;
CqPEDCodeValue g_pedValue_4_2_6855;
// Resumes after 6856, which has neither a global nor a value-table row.
CqPEDCodeValue g_pedValue_4_2_6857;
CqPEDCodeValue g_pedValue_4_2_6858;
CqPEDCodeValue g_pedValue_4_2_6859;
CqPEDCodeValue g_pedValue_4_2_6860;
CqPEDCodeValue g_pedValue_4_2_6861;
CqPEDCodeValue g_pedValue_4_2_6862;
CqPEDCodeValue g_pedValue_4_2_6863;
CqPEDCodeValue g_pedValue_4_2_6864;
CqPEDCodeValue g_pedValue_4_2_6865;
CqPEDCodeValue g_pedValue_4_2_6866;
CqPEDCodeValue g_pedValue_4_2_6867;
CqPEDCodeValue g_pedValue_4_2_6868;
CqPEDCodeValue g_pedValue_4_2_6869;
CqPEDCodeValue g_pedValue_4_2_6870;
CqPEDCodeValue g_pedValue_4_2_6871;
CqPEDCodeValue g_pedValue_4_2_6872;
CqPEDCodeValue g_pedValue_4_2_6873;
CqPEDCodeValue g_pedValue_4_2_6874;
CqPEDCodeValue g_pedValue_4_2_6875;
CqPEDCodeValue g_pedValue_4_2_6876;
CqPEDCodeValue g_pedValue_4_2_6877;
CqPEDCodeValue g_pedValue_4_2_6878;
CqPEDCodeValue g_pedValue_4_2_6879;
CqPEDCodeValue g_pedValue_4_2_6880;
CqPEDCodeValue g_pedValue_4_2_6881;
CqPEDCodeValue g_pedValue_4_2_6882;
CqPEDCodeValue g_pedValue_4_2_6883;
CqPEDCodeValue g_pedValue_4_2_6884;
CqPEDCodeValue g_pedValue_4_2_6885;
CqPEDCodeValue g_pedValue_4_2_6886;
CqPEDCodeValue g_pedValue_4_2_6887;
CqPEDCodeValue g_pedValue_4_2_6888;
CqPEDCodeValue g_pedValue_4_2_6889;
CqPEDCodeValue g_pedValue_4_2_6890;
CqPEDCodeValue g_pedValue_4_2_6891;
CqPEDCodeValue g_pedValue_4_2_6892;
CqPEDCodeValue g_pedValue_4_2_6893;
CqPEDCodeValue g_pedValue_4_2_6894;
CqPEDCodeValue g_pedValue_4_2_6895;
CqPEDCodeValue g_pedValue_4_2_6896;
CqPEDCodeValue g_pedValue_4_2_6897;
CqPEDCodeValue g_pedValue_4_2_6898;
CqPEDCodeValue g_pedValue_4_2_6899;
CqPEDCodeValue g_pedValue_4_2_6900;
CqPEDCodeValue g_pedValue_4_2_6901;
CqPEDCodeValue g_pedValue_4_2_6902;
CqPEDCodeValue g_pedValue_4_2_6903;
CqPEDCodeValue g_pedValue_4_2_6904;
CqPEDCodeValue g_pedValue_4_2_6905;
CqPEDCodeValue g_pedValue_4_2_6906;
CqPEDCodeValue g_pedValue_4_2_6907;
CqPEDCodeValue g_pedValue_4_2_6908;
CqPEDCodeValue g_pedValue_4_2_6909;
CqPEDCodeValue g_pedValue_4_2_6910;
CqPEDCodeValue g_pedValue_4_2_6911;
CqPEDCodeValue g_pedValue_4_2_6912;
CqPEDCodeValue g_pedValue_4_2_6913;
CqPEDCodeValue g_pedValue_4_2_6914;
CqPEDCodeValue g_pedValue_4_2_6915;
CqPEDCodeValue g_pedValue_4_2_6916;
CqPEDCodeValue g_pedValue_4_2_6917;
CqPEDCodeValue g_pedValue_4_2_6918;
CqPEDCodeValue g_pedValue_4_2_6919;
CqPEDCodeValue g_pedValue_4_2_6920;
CqPEDCodeValue g_pedValue_4_2_6921;
CqPEDCodeValue g_pedValue_4_2_6922;
CqPEDCodeValue g_pedValue_4_2_6923;
CqPEDCodeValue g_pedValue_4_2_6924;
CqPEDCodeValue g_pedValue_4_2_6925;
CqPEDCodeValue g_pedValue_4_2_6926;
CqPEDCodeValue g_pedValue_4_2_6927;
CqPEDCodeValue g_pedValue_4_2_6928;
CqPEDCodeValue g_pedValue_4_2_6929;
CqPEDCodeValue g_pedValue_4_2_6930;
CqPEDCodeValue g_pedValue_4_2_6931;
CqPEDCodeValue g_pedValue_4_2_6932;
CqPEDCodeValue g_pedValue_4_2_6933;
CqPEDCodeValue g_pedValue_4_2_6934;
CqPEDCodeValue g_pedValue_4_2_6935;
CqPEDCodeValue g_pedValue_4_2_6936;
CqPEDCodeValue g_pedValue_4_2_6937;
CqPEDCodeValue g_pedValue_4_2_6938;
CqPEDCodeValue g_pedValue_4_2_6939;
CqPEDCodeValue g_pedValue_4_2_6940;
CqPEDCodeValue g_pedValue_4_2_6941;
CqPEDCodeValue g_pedValue_4_2_6942;
CqPEDCodeValue g_pedValue_4_2_6943;
CqPEDCodeValue g_pedValue_4_2_6944;
CqPEDCodeValue g_pedValue_4_2_6945;
CqPEDCodeValue g_pedValue_4_2_6946;
CqPEDCodeValue g_pedValue_4_2_6947;
CqPEDCodeValue g_pedValue_4_2_6948;
CqPEDCodeValue g_pedValue_4_2_6949;
CqPEDCodeValue g_pedValue_4_2_6950;
CqPEDCodeValue g_pedValue_4_2_6951;
CqPEDCodeValue g_pedValue_4_2_6952;
CqPEDCodeValue g_pedValue_4_2_6953;
CqPEDCodeValue g_pedValue_4_2_6954;
CqPEDCodeValue g_pedValue_4_2_6955;
CqPEDCodeValue g_pedValue_4_2_6956;
CqPEDCodeValue g_pedValue_4_2_6957;
CqPEDCodeValue g_pedValue_4_2_6958;
CqPEDCodeValue g_pedValue_4_2_6959;
CqPEDCodeValue g_pedValue_4_2_6960;
CqPEDCodeValue g_pedValue_4_2_6961;
CqPEDCodeValue g_pedValue_4_2_6962;
CqPEDCodeValue g_pedValue_4_2_6963;
CqPEDCodeValue g_pedValue_4_2_6964;
CqPEDCodeValue g_pedValue_4_2_6965;
CqPEDCodeValue g_pedValue_4_2_6966;
CqPEDCodeValue g_pedValue_4_2_6967;
CqPEDCodeValue g_pedValue_4_2_6968;
CqPEDCodeValue g_pedValue_4_2_6969;
CqPEDCodeValue g_pedValue_4_2_6970;
CqPEDCodeValue g_pedValue_4_2_6971;
CqPEDCodeValue g_pedValue_4_2_6972;
CqPEDCodeValue g_pedValue_4_2_6973;
CqPEDCodeValue g_pedValue_4_2_6974;
CqPEDCodeValue g_pedValue_4_2_6975;
CqPEDCodeValue g_pedValue_4_2_6976;
CqPEDCodeValue g_pedValue_4_2_6977;
CqPEDCodeValue g_pedValue_4_2_6978;
CqPEDCodeValue g_pedValue_4_2_6979;
CqPEDCodeValue g_pedValue_4_2_6980;
CqPEDCodeValue g_pedValue_4_2_6981;
CqPEDCodeValue g_pedValue_4_2_6982;
CqPEDCodeValue g_pedValue_4_2_6983;
CqPEDCodeValue g_pedValue_4_2_6984;
CqPEDCodeValue g_pedValue_4_2_6985;
CqPEDCodeValue g_pedValue_4_2_6986;
CqPEDCodeValue g_pedValue_4_2_6987;
CqPEDCodeValue g_pedValue_4_2_6988;
CqPEDCodeValue g_pedValue_4_2_6989;
CqPEDCodeValue g_pedValue_4_2_6990;
CqPEDCodeValue g_pedValue_4_2_6991;
CqPEDCodeValue g_pedValue_4_2_6992;
CqPEDCodeValue g_pedValue_4_2_6993;
CqPEDCodeValue g_pedValue_4_2_6994;
CqPEDCodeValue g_pedValue_4_2_6995;
CqPEDCodeValue g_pedValue_4_2_6996;
CqPEDCodeValue g_pedValue_4_2_6997;
CqPEDCodeValue g_pedValue_4_2_6998;
CqPEDCodeValue g_pedValue_4_2_6999;
CqPEDCodeValue g_pedValue_4_2_7000;
CqPEDCodeValue g_pedValue_4_2_7001;
CqPEDCodeValue g_pedValue_4_2_7002;
CqPEDCodeValue g_pedValue_4_2_7003;
CqPEDCodeValue g_pedValue_4_2_7004;
CqPEDCodeValue g_pedValue_4_2_7005;
CqPEDCodeValue g_pedValue_4_2_7006;
CqPEDCodeValue g_pedValue_4_2_7007;
CqPEDCodeValue g_pedValue_4_2_7008;
CqPEDCodeValue g_pedValue_4_2_7009;
CqPEDCodeValue g_pedValue_4_2_7010;
CqPEDCodeValue g_pedValue_4_2_7011;
CqPEDCodeValue g_pedValue_4_2_7012;
CqPEDCodeValue g_pedValue_4_2_7013;
CqPEDCodeValue g_pedValue_4_2_7014;
CqPEDCodeValue g_pedValue_4_2_7015;
CqPEDCodeValue g_pedValue_4_2_7016;
CqPEDCodeValue g_pedValue_4_2_7017;
CqPEDCodeValue g_pedValue_4_2_7018;
CqPEDCodeValue g_pedValue_4_2_7019;
CqPEDCodeValue g_pedValue_4_2_7020;
CqPEDCodeValue g_pedValue_4_2_7021;
CqPEDCodeValue g_pedValue_4_2_7022;
CqPEDCodeValue g_pedValue_4_2_7023;
CqPEDCodeValue g_pedValue_4_2_7024;
CqPEDCodeValue g_pedValue_4_2_7025;
CqPEDCodeValue g_pedValue_4_2_7026;
CqPEDCodeValue g_pedValue_4_2_7027;
CqPEDCodeValue g_pedValue_4_2_7028;
CqPEDCodeValue g_pedValue_4_2_7029;
CqPEDCodeValue g_pedValue_4_2_7030;
CqPEDCodeValue g_pedValue_4_2_7031;
CqPEDCodeValue g_pedValue_4_2_7032;
CqPEDCodeValue g_pedValue_4_2_7033;
CqPEDCodeValue g_pedValue_4_2_7034;
CqPEDCodeValue g_pedValue_4_2_7035;
CqPEDCodeValue g_pedValue_4_2_7036;
CqPEDCodeValue g_pedValue_4_2_7037;
CqPEDCodeValue g_pedValue_4_2_7038;
CqPEDCodeValue g_pedValue_4_2_7039;
CqPEDCodeValue g_pedValue_4_2_7040;
CqPEDCodeValue g_pedValue_4_2_7041;
CqPEDCodeValue g_pedValue_4_2_7042;
CqPEDCodeValue g_pedValue_4_2_7043;
CqPEDCodeValue g_pedValue_4_2_7044;
CqPEDCodeValue g_pedValue_4_2_7045;
CqPEDCodeValue g_pedValue_4_2_7046;
CqPEDCodeValue g_pedValue_4_2_7047;
CqPEDCodeValue g_pedValue_4_2_7048;
CqPEDCodeValue g_pedValue_4_2_7049;
CqPEDCodeValue g_pedValue_4_2_7050;
CqPEDCodeValue g_pedValue_4_2_7051;
CqPEDCodeValue g_pedValue_4_2_7052;
CqPEDCodeValue g_pedValue_4_2_7053;
CqPEDCodeValue g_pedValue_4_2_7054;
CqPEDCodeValue g_pedValue_4_2_7055;
CqPEDCodeValue g_pedValue_4_2_7056;
CqPEDCodeValue g_pedValue_4_2_7057;
CqPEDCodeValue g_pedValue_4_2_7058;
CqPEDCodeValue g_pedValue_4_2_7059;
CqPEDCodeValue g_pedValue_4_2_7060;
CqPEDCodeValue g_pedValue_4_2_7061;
CqPEDCodeValue g_pedValue_4_2_7062;
CqPEDCodeValue g_pedValue_4_2_7063;
CqPEDCodeValue g_pedValue_4_2_7064;
CqPEDCodeValue g_pedValue_4_2_7065;
CqPEDCodeValue g_pedValue_4_2_7066;
CqPEDCodeValue g_pedValue_4_2_7067;
CqPEDCodeValue g_pedValue_4_2_7068;
CqPEDCodeValue g_pedValue_4_2_7069;
CqPEDCodeValue g_pedValue_4_2_7070;
CqPEDCodeValue g_pedValue_4_2_7071;
CqPEDCodeValue g_pedValue_4_2_7072;
CqPEDCodeValue g_pedValue_4_2_7073;
CqPEDCodeValue g_pedValue_4_2_7074;
CqPEDCodeValue g_pedValue_4_2_7075;
CqPEDCodeValue g_pedValue_4_2_7076;
CqPEDCodeValue g_pedValue_4_2_7077;
CqPEDCodeValue g_pedValue_4_2_7078;
CqPEDCodeValue g_pedValue_4_2_7079;
CqPEDCodeValue g_pedValue_4_2_7080;
CqPEDCodeValue g_pedValue_4_2_7081;
CqPEDCodeValue g_pedValue_4_2_7082;
CqPEDCodeValue g_pedValue_4_2_7083;
CqPEDCodeValue g_pedValue_4_2_7084;
CqPEDCodeValue g_pedValue_4_2_7085;
CqPEDCodeValue g_pedValue_4_2_7086;
CqPEDCodeValue g_pedValue_4_2_7087;
CqPEDCodeValue g_pedValue_4_2_7088;
CqPEDCodeValue g_pedValue_4_2_7089;
CqPEDCodeValue g_pedValue_4_2_7090;
CqPEDCodeValue g_pedValue_4_2_7091;
CqPEDCodeValue g_pedValue_4_2_7092;
CqPEDCodeValue g_pedValue_4_2_7093;
CqPEDCodeValue g_pedValue_4_2_7094;
CqPEDCodeValue g_pedValue_4_2_7095;
CqPEDCodeValue g_pedValue_4_2_7096;
CqPEDCodeValue g_pedValue_4_2_7097;
CqPEDCodeValue g_pedValue_4_2_7098;
CqPEDCodeValue g_pedValue_4_2_7099;
CqPEDCodeValue g_pedValue_4_2_7100;
CqPEDCodeValue g_pedValue_4_2_7101;
CqPEDCodeValue g_pedValue_4_2_7102;
CqPEDCodeValue g_pedValue_4_2_7103;
CqPEDCodeValue g_pedValue_4_2_7104;
CqPEDCodeValue g_pedValue_4_2_7105;
CqPEDCodeValue g_pedValue_4_2_7106;
CqPEDCodeValue g_pedValue_4_2_7107;
CqPEDCodeValue g_pedValue_4_2_7108;
CqPEDCodeValue g_pedValue_4_2_7109;
CqPEDCodeValue g_pedValue_4_2_7110;
CqPEDCodeValue g_pedValue_4_2_7111;
CqPEDCodeValue g_pedValue_4_2_7112;
CqPEDCodeValue g_pedValue_4_2_7113;
CqPEDCodeValue g_pedValue_4_2_7114;
CqPEDCodeValue g_pedValue_4_2_7115;
CqPEDCodeValue g_pedValue_4_2_7116;
CqPEDCodeValue g_pedValue_4_2_7117;
CqPEDCodeValue g_pedValue_4_2_7118;
CqPEDCodeValue g_pedValue_4_2_7119;
CqPEDCodeValue g_pedValue_4_2_7120;
CqPEDCodeValue g_pedValue_4_2_7121;
CqPEDCodeValue g_pedValue_4_2_7122;
CqPEDCodeValue g_pedValue_4_2_7123;
CqPEDCodeValue g_pedValue_4_2_7124;
CqPEDCodeValue g_pedValue_4_2_7125;
CqPEDCodeValue g_pedValue_4_2_7126;
CqPEDCodeValue g_pedValue_4_2_7127;
CqPEDCodeValue g_pedValue_4_2_7128;
CqPEDCodeValue g_pedValue_4_2_7129;
CqPEDCodeValue g_pedValue_4_2_7130;
CqPEDCodeValue g_pedValue_4_2_7131;
CqPEDCodeValue g_pedValue_4_2_7132;
CqPEDCodeValue g_pedValue_4_2_7133;
CqPEDCodeValue g_pedValue_4_2_7134;
CqPEDCodeValue g_pedValue_4_2_7135;
CqPEDCodeValue g_pedValue_4_2_7136;
CqPEDCodeValue g_pedValue_4_2_7137;
CqPEDCodeValue g_pedValue_4_2_7138;
CqPEDCodeValue g_pedValue_4_2_7139;
CqPEDCodeValue g_pedValue_4_2_7140;
CqPEDCodeValue g_pedValue_4_2_7141;
CqPEDCodeValue g_pedValue_4_2_7142;
CqPEDCodeValue g_pedValue_4_2_7143;
CqPEDCodeValue g_pedValue_4_2_7144;
CqPEDCodeValue g_pedValue_4_2_7145;
CqPEDCodeValue g_pedValue_4_2_7146;
CqPEDCodeValue g_pedValue_4_2_7147;
CqPEDCodeValue g_pedValue_4_2_7148;
CqPEDCodeValue g_pedValue_4_2_7149;
// Follows 7149 directly, since 7150 has no global; it ends the run that no property row uses.
CqPEDCodeValue g_pedValue_4_2_7151;
// Starts the gap-free run from 9162 through 9296, 135 values, each of which has exactly one
// property row, always under g_pedName_2_2.
CqPEDCodeValue g_pedValue_4_2_9162;
CqPEDCodeValue g_pedValue_4_2_9163;
CqPEDCodeValue g_pedValue_4_2_9164;
CqPEDCodeValue g_pedValue_4_2_9165;
CqPEDCodeValue g_pedValue_4_2_9166;
CqPEDCodeValue g_pedValue_4_2_9167;
CqPEDCodeValue g_pedValue_4_2_9168;
CqPEDCodeValue g_pedValue_4_2_9169;
CqPEDCodeValue g_pedValue_4_2_9170;
CqPEDCodeValue g_pedValue_4_2_9171;
CqPEDCodeValue g_pedValue_4_2_9172;
CqPEDCodeValue g_pedValue_4_2_9173;
CqPEDCodeValue g_pedValue_4_2_9174;
CqPEDCodeValue g_pedValue_4_2_9175;
CqPEDCodeValue g_pedValue_4_2_9176;
CqPEDCodeValue g_pedValue_4_2_9177;
CqPEDCodeValue g_pedValue_4_2_9178;
CqPEDCodeValue g_pedValue_4_2_9179;
CqPEDCodeValue g_pedValue_4_2_9180;
CqPEDCodeValue g_pedValue_4_2_9181;
CqPEDCodeValue g_pedValue_4_2_9182;
CqPEDCodeValue g_pedValue_4_2_9183;
CqPEDCodeValue g_pedValue_4_2_9184;
CqPEDCodeValue g_pedValue_4_2_9185;
CqPEDCodeValue g_pedValue_4_2_9186;
CqPEDCodeValue g_pedValue_4_2_9187;
CqPEDCodeValue g_pedValue_4_2_9188;
CqPEDCodeValue g_pedValue_4_2_9189;
CqPEDCodeValue g_pedValue_4_2_9190;
CqPEDCodeValue g_pedValue_4_2_9191;
CqPEDCodeValue g_pedValue_4_2_9192;
CqPEDCodeValue g_pedValue_4_2_9193;
CqPEDCodeValue g_pedValue_4_2_9194;
CqPEDCodeValue g_pedValue_4_2_9195;
CqPEDCodeValue g_pedValue_4_2_9196;
CqPEDCodeValue g_pedValue_4_2_9197;
CqPEDCodeValue g_pedValue_4_2_9198;
CqPEDCodeValue g_pedValue_4_2_9199;
CqPEDCodeValue g_pedValue_4_2_9200;
CqPEDCodeValue g_pedValue_4_2_9201;
CqPEDCodeValue g_pedValue_4_2_9202;
CqPEDCodeValue g_pedValue_4_2_9203;
CqPEDCodeValue g_pedValue_4_2_9204;
CqPEDCodeValue g_pedValue_4_2_9205;
CqPEDCodeValue g_pedValue_4_2_9206;
CqPEDCodeValue g_pedValue_4_2_9207;
CqPEDCodeValue g_pedValue_4_2_9208;
CqPEDCodeValue g_pedValue_4_2_9209;
CqPEDCodeValue g_pedValue_4_2_9210;
CqPEDCodeValue g_pedValue_4_2_9211;
CqPEDCodeValue g_pedValue_4_2_9212;
CqPEDCodeValue g_pedValue_4_2_9213;
CqPEDCodeValue g_pedValue_4_2_9214;
CqPEDCodeValue g_pedValue_4_2_9215;
CqPEDCodeValue g_pedValue_4_2_9216;
CqPEDCodeValue g_pedValue_4_2_9217;
CqPEDCodeValue g_pedValue_4_2_9218;
CqPEDCodeValue g_pedValue_4_2_9219;
CqPEDCodeValue g_pedValue_4_2_9220;
CqPEDCodeValue g_pedValue_4_2_9221;
CqPEDCodeValue g_pedValue_4_2_9222;
CqPEDCodeValue g_pedValue_4_2_9223;
CqPEDCodeValue g_pedValue_4_2_9224;
CqPEDCodeValue g_pedValue_4_2_9225;
CqPEDCodeValue g_pedValue_4_2_9226;
CqPEDCodeValue g_pedValue_4_2_9227;
CqPEDCodeValue g_pedValue_4_2_9228;
CqPEDCodeValue g_pedValue_4_2_9229;
CqPEDCodeValue g_pedValue_4_2_9230;
CqPEDCodeValue g_pedValue_4_2_9231;
CqPEDCodeValue g_pedValue_4_2_9232;
CqPEDCodeValue g_pedValue_4_2_9233;
CqPEDCodeValue g_pedValue_4_2_9234;
CqPEDCodeValue g_pedValue_4_2_9235;
CqPEDCodeValue g_pedValue_4_2_9236;
CqPEDCodeValue g_pedValue_4_2_9237;
CqPEDCodeValue g_pedValue_4_2_9238;
CqPEDCodeValue g_pedValue_4_2_9239;
CqPEDCodeValue g_pedValue_4_2_9240;
CqPEDCodeValue g_pedValue_4_2_9241;
CqPEDCodeValue g_pedValue_4_2_9242;
CqPEDCodeValue g_pedValue_4_2_9243;
CqPEDCodeValue g_pedValue_4_2_9244;
CqPEDCodeValue g_pedValue_4_2_9245;
CqPEDCodeValue g_pedValue_4_2_9246;
CqPEDCodeValue g_pedValue_4_2_9247;
CqPEDCodeValue g_pedValue_4_2_9248;
CqPEDCodeValue g_pedValue_4_2_9249;
CqPEDCodeValue g_pedValue_4_2_9250;
CqPEDCodeValue g_pedValue_4_2_9251;
CqPEDCodeValue g_pedValue_4_2_9252;
CqPEDCodeValue g_pedValue_4_2_9253;
CqPEDCodeValue g_pedValue_4_2_9254;
CqPEDCodeValue g_pedValue_4_2_9255;
CqPEDCodeValue g_pedValue_4_2_9256;
CqPEDCodeValue g_pedValue_4_2_9257;
CqPEDCodeValue g_pedValue_4_2_9258;
CqPEDCodeValue g_pedValue_4_2_9259;
CqPEDCodeValue g_pedValue_4_2_9260;
CqPEDCodeValue g_pedValue_4_2_9261;
CqPEDCodeValue g_pedValue_4_2_9262;
CqPEDCodeValue g_pedValue_4_2_9263;
CqPEDCodeValue g_pedValue_4_2_9264;
CqPEDCodeValue g_pedValue_4_2_9265;
CqPEDCodeValue g_pedValue_4_2_9266;
CqPEDCodeValue g_pedValue_4_2_9267;
CqPEDCodeValue g_pedValue_4_2_9268;
CqPEDCodeValue g_pedValue_4_2_9269;
CqPEDCodeValue g_pedValue_4_2_9270;
CqPEDCodeValue g_pedValue_4_2_9271;
CqPEDCodeValue g_pedValue_4_2_9272;
CqPEDCodeValue g_pedValue_4_2_9273;
CqPEDCodeValue g_pedValue_4_2_9274;
CqPEDCodeValue g_pedValue_4_2_9275;
CqPEDCodeValue g_pedValue_4_2_9276;
CqPEDCodeValue g_pedValue_4_2_9277;
CqPEDCodeValue g_pedValue_4_2_9278;
CqPEDCodeValue g_pedValue_4_2_9279;
CqPEDCodeValue g_pedValue_4_2_9280;
CqPEDCodeValue g_pedValue_4_2_9281;
CqPEDCodeValue g_pedValue_4_2_9282;
CqPEDCodeValue g_pedValue_4_2_9283;
CqPEDCodeValue g_pedValue_4_2_9284;
CqPEDCodeValue g_pedValue_4_2_9285;
CqPEDCodeValue g_pedValue_4_2_9286;
CqPEDCodeValue g_pedValue_4_2_9287;
CqPEDCodeValue g_pedValue_4_2_9288;
CqPEDCodeValue g_pedValue_4_2_9289;
CqPEDCodeValue g_pedValue_4_2_9290;
CqPEDCodeValue g_pedValue_4_2_9291;
CqPEDCodeValue g_pedValue_4_2_9292;
CqPEDCodeValue g_pedValue_4_2_9293;
CqPEDCodeValue g_pedValue_4_2_9294;
CqPEDCodeValue g_pedValue_4_2_9295;
// Last value global, last row of the value table, and the value in the last row of the
// g_pedName_2_2 block.
CqPEDCodeValue g_pedValue_4_2_9296;
// A property global is named by joining its name's code and its value's code, so this one is the
// row for name 2.2 with value 4.2.9162. This block of 135 follows the values upward to 9296.
CqPEDCodeProperty g_pedProperty_2_2_4_2_9162;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9163;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9164;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9165;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9166;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9167;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9168;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9169;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9170;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9171;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9172;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9173;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9174;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9175;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9176;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9177;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9178;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9179;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9180;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9181;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9182;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9183;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9184;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9185;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9186;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9187;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9188;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9189;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9190;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9191;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9192;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9193;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9194;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9195;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9196;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9197;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9198;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9199;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9200;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9201;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9202;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9203;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9204;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9205;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9206;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9207;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9208;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9209;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9210;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9211;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9212;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9213;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9214;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9215;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9216;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9217;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9218;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9219;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9220;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9221;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9222;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9223;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9224;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9225;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9226;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9227;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9228;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9229;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9230;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9231;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9232;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9233;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9234;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9235;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9236;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9237;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9238;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9239;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9240;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9241;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9242;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9243;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9244;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9245;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9246;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9247;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9248;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9249;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9250;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9251;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9252;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9253;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9254;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9255;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9256;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9257;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9258;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9259;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9260;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9261;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9262;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9263;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9264;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9265;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9266;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9267;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9268;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9269;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9270;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9271;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9272;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9273;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9274;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9275;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9276;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9277;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9278;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9279;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9280;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9281;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9282;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9283;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9284;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9285;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9286;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9287;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9288;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9289;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9290;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9291;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9292;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9293;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9294;
CqPEDCodeProperty g_pedProperty_2_2_4_2_9295;
// Ends the g_pedName_2_2 block, which fills the first 135 rows of the property table.
CqPEDCodeProperty g_pedProperty_2_2_4_2_9296;
// From here the declarations follow the remaining property rows one for one, so the n-th global
// below matches the n-th row after the 2.2 block.
CqPEDCodeProperty g_pedProperty_2_2_2_2_4_2_3;
CqPEDCodeProperty g_pedProperty_2_2_2_2_4_2_8;
// The only property for name 2.2.2.1.5.2.
CqPEDCodeProperty g_pedProperty_2_2_2_1_5_2_4_2_1149;
// First of two properties for name 2.3.2.2.1.2.1; the one for 4.2.123 follows.
CqPEDCodeProperty g_pedProperty_2_3_2_2_1_2_1_4_2_120;
CqPEDCodeProperty g_pedProperty_2_3_2_2_1_2_1_4_2_123;
// The fourteen globals for name 2.2.2.9.3 start here and keep the property table's unsorted value
// order.
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_52;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_47;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_1374;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_56;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_6677;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_1382;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_6682;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_48;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_1376;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_54;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_6676;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_6668;
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_1377;
// Last of the 2.2.2.9.3 properties, for value 4.2.50.
CqPEDCodeProperty g_pedProperty_2_2_2_9_3_4_2_50;
// Only property for name 2.3.2.2.1.1.4.1, and the longest global name here, since it joins an
// eight-part code and a three-part code.
CqPEDCodeProperty g_pedProperty_2_3_2_2_1_1_4_1_4_2_6666;
// Only property for name 2.2.2.9.2.
CqPEDCodeProperty g_pedProperty_2_2_2_9_2_4_2_6681;
// The five globals for name 2.2.2.1.3 start here, in the same order as their property rows.
CqPEDCodeProperty g_pedProperty_2_2_2_1_3_4_2_217;
CqPEDCodeProperty g_pedProperty_2_2_2_1_3_4_2_216;
CqPEDCodeProperty g_pedProperty_2_2_2_1_3_4_2_215;
CqPEDCodeProperty g_pedProperty_2_2_2_1_3_4_2_5545;
CqPEDCodeProperty g_pedProperty_2_2_2_1_3_4_2_6679;
// The six globals for name 2.2.2.1.1 start here; they are the last property globals and match the
// last six property rows.
CqPEDCodeProperty g_pedProperty_2_2_2_1_1_4_2_6680;
CqPEDCodeProperty g_pedProperty_2_2_2_1_1_4_2_6684;
CqPEDCodeProperty g_pedProperty_2_2_2_1_1_4_2_6672;
CqPEDCodeProperty g_pedProperty_2_2_2_1_1_4_2_6670;
CqPEDCodeProperty g_pedProperty_2_2_2_1_1_4_2_6683;
// Last property global and last property row.
CqPEDCodeProperty g_pedProperty_2_2_2_1_1_4_2_6685;

const CqWellKnownPEDName g_rgWellKnownPEDNames[kWellKnownPEDNameCount] = {
    {"2.2", &g_pedName_2_2},
    {"2.2.2.1.1", &g_pedName_2_2_2_1_1},
    {"2.2.2.1.3", &g_pedName_2_2_2_1_3},
    {"2.2.2.1.5.2", &g_pedName_2_2_2_1_5_2},
    {"2.2.2.2", &g_pedName_2_2_2_2},
    {"2.2.2.2.2", &g_pedName_2_2_2_2_2},
    {"2.2.2.3", &g_pedName_2_2_2_3},
    {"2.2.2.9.2", &g_pedName_2_2_2_9_2},
    {"2.2.2.9.3", &g_pedName_2_2_2_9_3},
    {"2.3.1.3.1.3", &g_pedName_2_3_1_3_1_3},
    {"2.3.2.2.1.1.4.1", &g_pedName_2_3_2_2_1_1_4_1},
    {"2.3.2.2.1.2.1", &g_pedName_2_3_2_2_1_2_1},
    {"3.2", &g_pedName_3_2},
    {"3.2.2.4", &g_pedName_3_2_2_4},
    {"3.2.3.1.2", &g_pedName_3_2_3_1_2},
    {"3.2.3.1.3", &g_pedName_3_2_3_1_3},
    {"3.2.3.1.6", &g_pedName_3_2_3_1_6},
    {"3.2.3.1.7", &g_pedName_3_2_3_1_7},
    {"3.2.3.2.1", &g_pedName_3_2_3_2_1},
    {"3.2.3.2.2", &g_pedName_3_2_3_2_2},
    {"3.2.3.2.4", &g_pedName_3_2_3_2_4},
    {"3.2.3.2.5", &g_pedName_3_2_3_2_5},
    {"3.2.4.1", &g_pedName_3_2_4_1},
    {"3.2.4.2", &g_pedName_3_2_4_2},
    {"3.2.4.3", &g_pedName_3_2_4_3},
    {"3.2.5.5", &g_pedName_3_2_5_5},
    {"2.2.1.3.1", &g_pedName_2_2_1_3_1},
    {"2.2.1.4.1.1.1", &g_pedName_2_2_1_4_1_1_1},
    {"2.2.1.4.3", &g_pedName_2_2_1_4_3},
    {"2.2.2.1.2", &g_pedName_2_2_2_1_2},
    {"2.2.2.1.4", &g_pedName_2_2_2_1_4},
    {"2.3.1", &g_pedName_2_3_1},
    {"2.3.1.1.2", &g_pedName_2_3_1_1_2},
    {"2.3.1.2", &g_pedName_2_3_1_2},
    {"2.3.1.3.1.2", &g_pedName_2_3_1_3_1_2},
    {"2.3.2.2", &g_pedName_2_3_2_2},
    {"2.3.2.2.1.1.1", &g_pedName_2_3_2_2_1_1_1},
    {"2.3.2.3", &g_pedName_2_3_2_3},
};

// Lists every value global once, in declaration order, which here ascends by the last part of the
// code (3, 8, 43, ..., 7151, 9162, ..., 9296). The string always agrees with the global's suffix,
// as in "4.2.1149" and g_pedValue_4_2_1149. Rows include values that no property row uses, such as
// 4.2.43 and the whole run from 6817 to 7151.
const CqWellKnownPEDValue g_rgWellKnownPEDValues[kWellKnownPEDValueCount] = {
    {"4.2.3", &g_pedValue_4_2_3},       {"4.2.8", &g_pedValue_4_2_8},       {"4.2.43", &g_pedValue_4_2_43},
    {"4.2.47", &g_pedValue_4_2_47},     {"4.2.48", &g_pedValue_4_2_48},     {"4.2.50", &g_pedValue_4_2_50},
    {"4.2.52", &g_pedValue_4_2_52},     {"4.2.54", &g_pedValue_4_2_54},     {"4.2.56", &g_pedValue_4_2_56},
    {"4.2.120", &g_pedValue_4_2_120},   {"4.2.123", &g_pedValue_4_2_123},   {"4.2.215", &g_pedValue_4_2_215},
    {"4.2.216", &g_pedValue_4_2_216},   {"4.2.217", &g_pedValue_4_2_217},   {"4.2.1149", &g_pedValue_4_2_1149},
    {"4.2.1374", &g_pedValue_4_2_1374}, {"4.2.1376", &g_pedValue_4_2_1376}, {"4.2.1377", &g_pedValue_4_2_1377},
    {"4.2.1382", &g_pedValue_4_2_1382}, {"4.2.1493", &g_pedValue_4_2_1493}, {"4.2.1529", &g_pedValue_4_2_1529},
    {"4.2.1594", &g_pedValue_4_2_1594}, {"4.2.1856", &g_pedValue_4_2_1856}, {"4.2.1857", &g_pedValue_4_2_1857},
    {"4.2.5545", &g_pedValue_4_2_5545}, {"4.2.6666", &g_pedValue_4_2_6666}, {"4.2.6668", &g_pedValue_4_2_6668},
    {"4.2.6670", &g_pedValue_4_2_6670}, {"4.2.6672", &g_pedValue_4_2_6672}, {"4.2.6676", &g_pedValue_4_2_6676},
    {"4.2.6677", &g_pedValue_4_2_6677}, {"4.2.6679", &g_pedValue_4_2_6679}, {"4.2.6680", &g_pedValue_4_2_6680},
    {"4.2.6681", &g_pedValue_4_2_6681}, {"4.2.6682", &g_pedValue_4_2_6682}, {"4.2.6683", &g_pedValue_4_2_6683},
    {"4.2.6684", &g_pedValue_4_2_6684}, {"4.2.6685", &g_pedValue_4_2_6685}, {"4.2.6817", &g_pedValue_4_2_6817},
    {"4.2.6818", &g_pedValue_4_2_6818}, {"4.2.6819", &g_pedValue_4_2_6819}, {"4.2.6820", &g_pedValue_4_2_6820},
    {"4.2.6821", &g_pedValue_4_2_6821}, {"4.2.6822", &g_pedValue_4_2_6822}, {"4.2.6823", &g_pedValue_4_2_6823},
    {"4.2.6824", &g_pedValue_4_2_6824}, {"4.2.6825", &g_pedValue_4_2_6825}, {"4.2.6826", &g_pedValue_4_2_6826},
    {"4.2.6827", &g_pedValue_4_2_6827}, {"4.2.6828", &g_pedValue_4_2_6828}, {"4.2.6829", &g_pedValue_4_2_6829},
    {"4.2.6830", &g_pedValue_4_2_6830}, {"4.2.6831", &g_pedValue_4_2_6831}, {"4.2.6832", &g_pedValue_4_2_6832},
    {"4.2.6833", &g_pedValue_4_2_6833}, {"4.2.6834", &g_pedValue_4_2_6834}, {"4.2.6835", &g_pedValue_4_2_6835},
    {"4.2.6836", &g_pedValue_4_2_6836}, {"4.2.6837", &g_pedValue_4_2_6837}, {"4.2.6838", &g_pedValue_4_2_6838},
    {"4.2.6839", &g_pedValue_4_2_6839}, {"4.2.6840", &g_pedValue_4_2_6840}, {"4.2.6841", &g_pedValue_4_2_6841},
    {"4.2.6842", &g_pedValue_4_2_6842}, {"4.2.6843", &g_pedValue_4_2_6843}, {"4.2.6844", &g_pedValue_4_2_6844},
    {"4.2.6845", &g_pedValue_4_2_6845}, {"4.2.6846", &g_pedValue_4_2_6846}, {"4.2.6847", &g_pedValue_4_2_6847},
    {"4.2.6848", &g_pedValue_4_2_6848}, {"4.2.6849", &g_pedValue_4_2_6849}, {"4.2.6850", &g_pedValue_4_2_6850},
    {"4.2.6851", &g_pedValue_4_2_6851}, {"4.2.6852", &g_pedValue_4_2_6852}, {"4.2.6853", &g_pedValue_4_2_6853},
    {"4.2.6854", &g_pedValue_4_2_6854}, {"4.2.6855", &g_pedValue_4_2_6855}, {"4.2.6857", &g_pedValue_4_2_6857},
    {"4.2.6858", &g_pedValue_4_2_6858}, {"4.2.6859", &g_pedValue_4_2_6859}, {"4.2.6860", &g_pedValue_4_2_6860},
    {"4.2.6861", &g_pedValue_4_2_6861}, {"4.2.6862", &g_pedValue_4_2_6862}, {"4.2.6863", &g_pedValue_4_2_6863},
    {"4.2.6864", &g_pedValue_4_2_6864}, {"4.2.6865", &g_pedValue_4_2_6865}, {"4.2.6866", &g_pedValue_4_2_6866},
    {"4.2.6867", &g_pedValue_4_2_6867}, {"4.2.6868", &g_pedValue_4_2_6868}, {"4.2.6869", &g_pedValue_4_2_6869},
    {"4.2.6870", &g_pedValue_4_2_6870}, {"4.2.6871", &g_pedValue_4_2_6871}, {"4.2.6872", &g_pedValue_4_2_6872},
    {"4.2.6873", &g_pedValue_4_2_6873}, {"4.2.6874", &g_pedValue_4_2_6874}, {"4.2.6875", &g_pedValue_4_2_6875},
    {"4.2.6876", &g_pedValue_4_2_6876}, {"4.2.6877", &g_pedValue_4_2_6877}, {"4.2.6878", &g_pedValue_4_2_6878},
    {"4.2.6879", &g_pedValue_4_2_6879}, {"4.2.6880", &g_pedValue_4_2_6880}, {"4.2.6881", &g_pedValue_4_2_6881},
    {"4.2.6882", &g_pedValue_4_2_6882}, {"4.2.6883", &g_pedValue_4_2_6883}, {"4.2.6884", &g_pedValue_4_2_6884},
    {"4.2.6885", &g_pedValue_4_2_6885}, {"4.2.6886", &g_pedValue_4_2_6886}, {"4.2.6887", &g_pedValue_4_2_6887},
    {"4.2.6888", &g_pedValue_4_2_6888}, {"4.2.6889", &g_pedValue_4_2_6889}, {"4.2.6890", &g_pedValue_4_2_6890},
    {"4.2.6891", &g_pedValue_4_2_6891}, {"4.2.6892", &g_pedValue_4_2_6892}, {"4.2.6893", &g_pedValue_4_2_6893},
    {"4.2.6894", &g_pedValue_4_2_6894}, {"4.2.6895", &g_pedValue_4_2_6895}, {"4.2.6896", &g_pedValue_4_2_6896},
    {"4.2.6897", &g_pedValue_4_2_6897}, {"4.2.6898", &g_pedValue_4_2_6898}, {"4.2.6899", &g_pedValue_4_2_6899},
    {"4.2.6900", &g_pedValue_4_2_6900}, {"4.2.6901", &g_pedValue_4_2_6901}, {"4.2.6902", &g_pedValue_4_2_6902},
    {"4.2.6903", &g_pedValue_4_2_6903}, {"4.2.6904", &g_pedValue_4_2_6904}, {"4.2.6905", &g_pedValue_4_2_6905},
    {"4.2.6906", &g_pedValue_4_2_6906}, {"4.2.6907", &g_pedValue_4_2_6907}, {"4.2.6908", &g_pedValue_4_2_6908},
    {"4.2.6909", &g_pedValue_4_2_6909}, {"4.2.6910", &g_pedValue_4_2_6910}, {"4.2.6911", &g_pedValue_4_2_6911},
    {"4.2.6912", &g_pedValue_4_2_6912}, {"4.2.6913", &g_pedValue_4_2_6913}, {"4.2.6914", &g_pedValue_4_2_6914},
    {"4.2.6915", &g_pedValue_4_2_6915}, {"4.2.6916", &g_pedValue_4_2_6916}, {"4.2.6917", &g_pedValue_4_2_6917},
    {"4.2.6918", &g_pedValue_4_2_6918}, {"4.2.6919", &g_pedValue_4_2_6919}, {"4.2.6920", &g_pedValue_4_2_6920},
    {"4.2.6921", &g_pedValue_4_2_6921}, {"4.2.6922", &g_pedValue_4_2_6922}, {"4.2.6923", &g_pedValue_4_2_6923},
    {"4.2.6924", &g_pedValue_4_2_6924}, {"4.2.6925", &g_pedValue_4_2_6925}, {"4.2.6926", &g_pedValue_4_2_6926},
    {"4.2.6927", &g_pedValue_4_2_6927}, {"4.2.6928", &g_pedValue_4_2_6928}, {"4.2.6929", &g_pedValue_4_2_6929},
    {"4.2.6930", &g_pedValue_4_2_6930}, {"4.2.6931", &g_pedValue_4_2_6931}, {"4.2.6932", &g_pedValue_4_2_6932},
    {"4.2.6933", &g_pedValue_4_2_6933}, {"4.2.6934", &g_pedValue_4_2_6934}, {"4.2.6935", &g_pedValue_4_2_6935},
    {"4.2.6936", &g_pedValue_4_2_6936}, {"4.2.6937", &g_pedValue_4_2_6937}, {"4.2.6938", &g_pedValue_4_2_6938},
    {"4.2.6939", &g_pedValue_4_2_6939}, {"4.2.6940", &g_pedValue_4_2_6940}, {"4.2.6941", &g_pedValue_4_2_6941},
    {"4.2.6942", &g_pedValue_4_2_6942}, {"4.2.6943", &g_pedValue_4_2_6943}, {"4.2.6944", &g_pedValue_4_2_6944},
    {"4.2.6945", &g_pedValue_4_2_6945}, {"4.2.6946", &g_pedValue_4_2_6946}, {"4.2.6947", &g_pedValue_4_2_6947},
    {"4.2.6948", &g_pedValue_4_2_6948}, {"4.2.6949", &g_pedValue_4_2_6949}, {"4.2.6950", &g_pedValue_4_2_6950},
    {"4.2.6951", &g_pedValue_4_2_6951}, {"4.2.6952", &g_pedValue_4_2_6952}, {"4.2.6953", &g_pedValue_4_2_6953},
    {"4.2.6954", &g_pedValue_4_2_6954}, {"4.2.6955", &g_pedValue_4_2_6955}, {"4.2.6956", &g_pedValue_4_2_6956},
    {"4.2.6957", &g_pedValue_4_2_6957}, {"4.2.6958", &g_pedValue_4_2_6958}, {"4.2.6959", &g_pedValue_4_2_6959},
    {"4.2.6960", &g_pedValue_4_2_6960}, {"4.2.6961", &g_pedValue_4_2_6961}, {"4.2.6962", &g_pedValue_4_2_6962},
    {"4.2.6963", &g_pedValue_4_2_6963}, {"4.2.6964", &g_pedValue_4_2_6964}, {"4.2.6965", &g_pedValue_4_2_6965},
    {"4.2.6966", &g_pedValue_4_2_6966}, {"4.2.6967", &g_pedValue_4_2_6967}, {"4.2.6968", &g_pedValue_4_2_6968},
    {"4.2.6969", &g_pedValue_4_2_6969}, {"4.2.6970", &g_pedValue_4_2_6970}, {"4.2.6971", &g_pedValue_4_2_6971},
    {"4.2.6972", &g_pedValue_4_2_6972}, {"4.2.6973", &g_pedValue_4_2_6973}, {"4.2.6974", &g_pedValue_4_2_6974},
    {"4.2.6975", &g_pedValue_4_2_6975}, {"4.2.6976", &g_pedValue_4_2_6976}, {"4.2.6977", &g_pedValue_4_2_6977},
    {"4.2.6978", &g_pedValue_4_2_6978}, {"4.2.6979", &g_pedValue_4_2_6979}, {"4.2.6980", &g_pedValue_4_2_6980},
    {"4.2.6981", &g_pedValue_4_2_6981}, {"4.2.6982", &g_pedValue_4_2_6982}, {"4.2.6983", &g_pedValue_4_2_6983},
    {"4.2.6984", &g_pedValue_4_2_6984}, {"4.2.6985", &g_pedValue_4_2_6985}, {"4.2.6986", &g_pedValue_4_2_6986},
    {"4.2.6987", &g_pedValue_4_2_6987}, {"4.2.6988", &g_pedValue_4_2_6988}, {"4.2.6989", &g_pedValue_4_2_6989},
    {"4.2.6990", &g_pedValue_4_2_6990}, {"4.2.6991", &g_pedValue_4_2_6991}, {"4.2.6992", &g_pedValue_4_2_6992},
    {"4.2.6993", &g_pedValue_4_2_6993}, {"4.2.6994", &g_pedValue_4_2_6994}, {"4.2.6995", &g_pedValue_4_2_6995},
    {"4.2.6996", &g_pedValue_4_2_6996}, {"4.2.6997", &g_pedValue_4_2_6997}, {"4.2.6998", &g_pedValue_4_2_6998},
    {"4.2.6999", &g_pedValue_4_2_6999}, {"4.2.7000", &g_pedValue_4_2_7000}, {"4.2.7001", &g_pedValue_4_2_7001},
    {"4.2.7002", &g_pedValue_4_2_7002}, {"4.2.7003", &g_pedValue_4_2_7003}, {"4.2.7004", &g_pedValue_4_2_7004},
    {"4.2.7005", &g_pedValue_4_2_7005}, {"4.2.7006", &g_pedValue_4_2_7006}, {"4.2.7007", &g_pedValue_4_2_7007},
    {"4.2.7008", &g_pedValue_4_2_7008}, {"4.2.7009", &g_pedValue_4_2_7009}, {"4.2.7010", &g_pedValue_4_2_7010},
    {"4.2.7011", &g_pedValue_4_2_7011}, {"4.2.7012", &g_pedValue_4_2_7012}, {"4.2.7013", &g_pedValue_4_2_7013},
    {"4.2.7014", &g_pedValue_4_2_7014}, {"4.2.7015", &g_pedValue_4_2_7015}, {"4.2.7016", &g_pedValue_4_2_7016},
    {"4.2.7017", &g_pedValue_4_2_7017}, {"4.2.7018", &g_pedValue_4_2_7018}, {"4.2.7019", &g_pedValue_4_2_7019},
    {"4.2.7020", &g_pedValue_4_2_7020}, {"4.2.7021", &g_pedValue_4_2_7021}, {"4.2.7022", &g_pedValue_4_2_7022},
    {"4.2.7023", &g_pedValue_4_2_7023}, {"4.2.7024", &g_pedValue_4_2_7024}, {"4.2.7025", &g_pedValue_4_2_7025},
    {"4.2.7026", &g_pedValue_4_2_7026}, {"4.2.7027", &g_pedValue_4_2_7027}, {"4.2.7028", &g_pedValue_4_2_7028},
    {"4.2.7029", &g_pedValue_4_2_7029}, {"4.2.7030", &g_pedValue_4_2_7030}, {"4.2.7031", &g_pedValue_4_2_7031},
    {"4.2.7032", &g_pedValue_4_2_7032}, {"4.2.7033", &g_pedValue_4_2_7033}, {"4.2.7034", &g_pedValue_4_2_7034},
    {"4.2.7035", &g_pedValue_4_2_7035}, {"4.2.7036", &g_pedValue_4_2_7036}, {"4.2.7037", &g_pedValue_4_2_7037},
    {"4.2.7038", &g_pedValue_4_2_7038}, {"4.2.7039", &g_pedValue_4_2_7039}, {"4.2.7040", &g_pedValue_4_2_7040},
    {"4.2.7041", &g_pedValue_4_2_7041}, {"4.2.7042", &g_pedValue_4_2_7042}, {"4.2.7043", &g_pedValue_4_2_7043},
    {"4.2.7044", &g_pedValue_4_2_7044}, {"4.2.7045", &g_pedValue_4_2_7045}, {"4.2.7046", &g_pedValue_4_2_7046},
    {"4.2.7047", &g_pedValue_4_2_7047}, {"4.2.7048", &g_pedValue_4_2_7048}, {"4.2.7049", &g_pedValue_4_2_7049},
    {"4.2.7050", &g_pedValue_4_2_7050}, {"4.2.7051", &g_pedValue_4_2_7051}, {"4.2.7052", &g_pedValue_4_2_7052},
    {"4.2.7053", &g_pedValue_4_2_7053}, {"4.2.7054", &g_pedValue_4_2_7054}, {"4.2.7055", &g_pedValue_4_2_7055},
    {"4.2.7056", &g_pedValue_4_2_7056}, {"4.2.7057", &g_pedValue_4_2_7057}, {"4.2.7058", &g_pedValue_4_2_7058},
    {"4.2.7059", &g_pedValue_4_2_7059}, {"4.2.7060", &g_pedValue_4_2_7060}, {"4.2.7061", &g_pedValue_4_2_7061},
    {"4.2.7062", &g_pedValue_4_2_7062}, {"4.2.7063", &g_pedValue_4_2_7063}, {"4.2.7064", &g_pedValue_4_2_7064},
    {"4.2.7065", &g_pedValue_4_2_7065}, {"4.2.7066", &g_pedValue_4_2_7066}, {"4.2.7067", &g_pedValue_4_2_7067},
    {"4.2.7068", &g_pedValue_4_2_7068}, {"4.2.7069", &g_pedValue_4_2_7069}, {"4.2.7070", &g_pedValue_4_2_7070},
    {"4.2.7071", &g_pedValue_4_2_7071}, {"4.2.7072", &g_pedValue_4_2_7072}, {"4.2.7073", &g_pedValue_4_2_7073},
    {"4.2.7074", &g_pedValue_4_2_7074}, {"4.2.7075", &g_pedValue_4_2_7075}, {"4.2.7076", &g_pedValue_4_2_7076},
    {"4.2.7077", &g_pedValue_4_2_7077}, {"4.2.7078", &g_pedValue_4_2_7078}, {"4.2.7079", &g_pedValue_4_2_7079},
    {"4.2.7080", &g_pedValue_4_2_7080}, {"4.2.7081", &g_pedValue_4_2_7081}, {"4.2.7082", &g_pedValue_4_2_7082},
    {"4.2.7083", &g_pedValue_4_2_7083}, {"4.2.7084", &g_pedValue_4_2_7084}, {"4.2.7085", &g_pedValue_4_2_7085},
    {"4.2.7086", &g_pedValue_4_2_7086}, {"4.2.7087", &g_pedValue_4_2_7087}, {"4.2.7088", &g_pedValue_4_2_7088},
    {"4.2.7089", &g_pedValue_4_2_7089}, {"4.2.7090", &g_pedValue_4_2_7090}, {"4.2.7091", &g_pedValue_4_2_7091},
    {"4.2.7092", &g_pedValue_4_2_7092}, {"4.2.7093", &g_pedValue_4_2_7093}, {"4.2.7094", &g_pedValue_4_2_7094},
    {"4.2.7095", &g_pedValue_4_2_7095}, {"4.2.7096", &g_pedValue_4_2_7096}, {"4.2.7097", &g_pedValue_4_2_7097},
    {"4.2.7098", &g_pedValue_4_2_7098}, {"4.2.7099", &g_pedValue_4_2_7099}, {"4.2.7100", &g_pedValue_4_2_7100},
    {"4.2.7101", &g_pedValue_4_2_7101}, {"4.2.7102", &g_pedValue_4_2_7102}, {"4.2.7103", &g_pedValue_4_2_7103},
    {"4.2.7104", &g_pedValue_4_2_7104}, {"4.2.7105", &g_pedValue_4_2_7105}, {"4.2.7106", &g_pedValue_4_2_7106},
    {"4.2.7107", &g_pedValue_4_2_7107}, {"4.2.7108", &g_pedValue_4_2_7108}, {"4.2.7109", &g_pedValue_4_2_7109},
    {"4.2.7110", &g_pedValue_4_2_7110}, {"4.2.7111", &g_pedValue_4_2_7111}, {"4.2.7112", &g_pedValue_4_2_7112},
    {"4.2.7113", &g_pedValue_4_2_7113}, {"4.2.7114", &g_pedValue_4_2_7114}, {"4.2.7115", &g_pedValue_4_2_7115},
    {"4.2.7116", &g_pedValue_4_2_7116}, {"4.2.7117", &g_pedValue_4_2_7117}, {"4.2.7118", &g_pedValue_4_2_7118},
    {"4.2.7119", &g_pedValue_4_2_7119}, {"4.2.7120", &g_pedValue_4_2_7120}, {"4.2.7121", &g_pedValue_4_2_7121},
    {"4.2.7122", &g_pedValue_4_2_7122}, {"4.2.7123", &g_pedValue_4_2_7123}, {"4.2.7124", &g_pedValue_4_2_7124},
    {"4.2.7125", &g_pedValue_4_2_7125}, {"4.2.7126", &g_pedValue_4_2_7126}, {"4.2.7127", &g_pedValue_4_2_7127},
    {"4.2.7128", &g_pedValue_4_2_7128}, {"4.2.7129", &g_pedValue_4_2_7129}, {"4.2.7130", &g_pedValue_4_2_7130},
    {"4.2.7131", &g_pedValue_4_2_7131}, {"4.2.7132", &g_pedValue_4_2_7132}, {"4.2.7133", &g_pedValue_4_2_7133},
    {"4.2.7134", &g_pedValue_4_2_7134}, {"4.2.7135", &g_pedValue_4_2_7135}, {"4.2.7136", &g_pedValue_4_2_7136},
    {"4.2.7137", &g_pedValue_4_2_7137}, {"4.2.7138", &g_pedValue_4_2_7138}, {"4.2.7139", &g_pedValue_4_2_7139},
    {"4.2.7140", &g_pedValue_4_2_7140}, {"4.2.7141", &g_pedValue_4_2_7141}, {"4.2.7142", &g_pedValue_4_2_7142},
    {"4.2.7143", &g_pedValue_4_2_7143}, {"4.2.7144", &g_pedValue_4_2_7144}, {"4.2.7145", &g_pedValue_4_2_7145},
    {"4.2.7146", &g_pedValue_4_2_7146}, {"4.2.7147", &g_pedValue_4_2_7147}, {"4.2.7148", &g_pedValue_4_2_7148},
    {"4.2.7149", &g_pedValue_4_2_7149}, {"4.2.7151", &g_pedValue_4_2_7151}, {"4.2.9162", &g_pedValue_4_2_9162},
    {"4.2.9163", &g_pedValue_4_2_9163}, {"4.2.9164", &g_pedValue_4_2_9164}, {"4.2.9165", &g_pedValue_4_2_9165},
    {"4.2.9166", &g_pedValue_4_2_9166}, {"4.2.9167", &g_pedValue_4_2_9167}, {"4.2.9168", &g_pedValue_4_2_9168},
    {"4.2.9169", &g_pedValue_4_2_9169}, {"4.2.9170", &g_pedValue_4_2_9170}, {"4.2.9171", &g_pedValue_4_2_9171},
    {"4.2.9172", &g_pedValue_4_2_9172}, {"4.2.9173", &g_pedValue_4_2_9173}, {"4.2.9174", &g_pedValue_4_2_9174},
    {"4.2.9175", &g_pedValue_4_2_9175}, {"4.2.9176", &g_pedValue_4_2_9176}, {"4.2.9177", &g_pedValue_4_2_9177},
    {"4.2.9178", &g_pedValue_4_2_9178}, {"4.2.9179", &g_pedValue_4_2_9179}, {"4.2.9180", &g_pedValue_4_2_9180},
    {"4.2.9181", &g_pedValue_4_2_9181}, {"4.2.9182", &g_pedValue_4_2_9182}, {"4.2.9183", &g_pedValue_4_2_9183},
    {"4.2.9184", &g_pedValue_4_2_9184}, {"4.2.9185", &g_pedValue_4_2_9185}, {"4.2.9186", &g_pedValue_4_2_9186},
    {"4.2.9187", &g_pedValue_4_2_9187}, {"4.2.9188", &g_pedValue_4_2_9188}, {"4.2.9189", &g_pedValue_4_2_9189},
    {"4.2.9190", &g_pedValue_4_2_9190}, {"4.2.9191", &g_pedValue_4_2_9191}, {"4.2.9192", &g_pedValue_4_2_9192},
    {"4.2.9193", &g_pedValue_4_2_9193}, {"4.2.9194", &g_pedValue_4_2_9194}, {"4.2.9195", &g_pedValue_4_2_9195},
    {"4.2.9196", &g_pedValue_4_2_9196}, {"4.2.9197", &g_pedValue_4_2_9197}, {"4.2.9198", &g_pedValue_4_2_9198},
    {"4.2.9199", &g_pedValue_4_2_9199}, {"4.2.9200", &g_pedValue_4_2_9200}, {"4.2.9201", &g_pedValue_4_2_9201},
    {"4.2.9202", &g_pedValue_4_2_9202}, {"4.2.9203", &g_pedValue_4_2_9203}, {"4.2.9204", &g_pedValue_4_2_9204},
    {"4.2.9205", &g_pedValue_4_2_9205}, {"4.2.9206", &g_pedValue_4_2_9206}, {"4.2.9207", &g_pedValue_4_2_9207},
    {"4.2.9208", &g_pedValue_4_2_9208}, {"4.2.9209", &g_pedValue_4_2_9209}, {"4.2.9210", &g_pedValue_4_2_9210},
    {"4.2.9211", &g_pedValue_4_2_9211}, {"4.2.9212", &g_pedValue_4_2_9212}, {"4.2.9213", &g_pedValue_4_2_9213},
    {"4.2.9214", &g_pedValue_4_2_9214}, {"4.2.9215", &g_pedValue_4_2_9215}, {"4.2.9216", &g_pedValue_4_2_9216},
    {"4.2.9217", &g_pedValue_4_2_9217}, {"4.2.9218", &g_pedValue_4_2_9218}, {"4.2.9219", &g_pedValue_4_2_9219},
    {"4.2.9220", &g_pedValue_4_2_9220}, {"4.2.9221", &g_pedValue_4_2_9221}, {"4.2.9222", &g_pedValue_4_2_9222},
    {"4.2.9223", &g_pedValue_4_2_9223}, {"4.2.9224", &g_pedValue_4_2_9224}, {"4.2.9225", &g_pedValue_4_2_9225},
    {"4.2.9226", &g_pedValue_4_2_9226}, {"4.2.9227", &g_pedValue_4_2_9227}, {"4.2.9228", &g_pedValue_4_2_9228},
    {"4.2.9229", &g_pedValue_4_2_9229}, {"4.2.9230", &g_pedValue_4_2_9230}, {"4.2.9231", &g_pedValue_4_2_9231},
    {"4.2.9232", &g_pedValue_4_2_9232}, {"4.2.9233", &g_pedValue_4_2_9233}, {"4.2.9234", &g_pedValue_4_2_9234},
    {"4.2.9235", &g_pedValue_4_2_9235}, {"4.2.9236", &g_pedValue_4_2_9236}, {"4.2.9237", &g_pedValue_4_2_9237},
    {"4.2.9238", &g_pedValue_4_2_9238}, {"4.2.9239", &g_pedValue_4_2_9239}, {"4.2.9240", &g_pedValue_4_2_9240},
    {"4.2.9241", &g_pedValue_4_2_9241}, {"4.2.9242", &g_pedValue_4_2_9242}, {"4.2.9243", &g_pedValue_4_2_9243},
    {"4.2.9244", &g_pedValue_4_2_9244}, {"4.2.9245", &g_pedValue_4_2_9245}, {"4.2.9246", &g_pedValue_4_2_9246},
    {"4.2.9247", &g_pedValue_4_2_9247}, {"4.2.9248", &g_pedValue_4_2_9248}, {"4.2.9249", &g_pedValue_4_2_9249},
    {"4.2.9250", &g_pedValue_4_2_9250}, {"4.2.9251", &g_pedValue_4_2_9251}, {"4.2.9252", &g_pedValue_4_2_9252},
    {"4.2.9253", &g_pedValue_4_2_9253}, {"4.2.9254", &g_pedValue_4_2_9254}, {"4.2.9255", &g_pedValue_4_2_9255},
    {"4.2.9256", &g_pedValue_4_2_9256}, {"4.2.9257", &g_pedValue_4_2_9257}, {"4.2.9258", &g_pedValue_4_2_9258},
    {"4.2.9259", &g_pedValue_4_2_9259}, {"4.2.9260", &g_pedValue_4_2_9260}, {"4.2.9261", &g_pedValue_4_2_9261},
    {"4.2.9262", &g_pedValue_4_2_9262}, {"4.2.9263", &g_pedValue_4_2_9263}, {"4.2.9264", &g_pedValue_4_2_9264},
    {"4.2.9265", &g_pedValue_4_2_9265}, {"4.2.9266", &g_pedValue_4_2_9266}, {"4.2.9267", &g_pedValue_4_2_9267},
    {"4.2.9268", &g_pedValue_4_2_9268}, {"4.2.9269", &g_pedValue_4_2_9269}, {"4.2.9270", &g_pedValue_4_2_9270},
    {"4.2.9271", &g_pedValue_4_2_9271}, {"4.2.9272", &g_pedValue_4_2_9272}, {"4.2.9273", &g_pedValue_4_2_9273},
    {"4.2.9274", &g_pedValue_4_2_9274}, {"4.2.9275", &g_pedValue_4_2_9275}, {"4.2.9276", &g_pedValue_4_2_9276},
    {"4.2.9277", &g_pedValue_4_2_9277}, {"4.2.9278", &g_pedValue_4_2_9278}, {"4.2.9279", &g_pedValue_4_2_9279},
    {"4.2.9280", &g_pedValue_4_2_9280}, {"4.2.9281", &g_pedValue_4_2_9281}, {"4.2.9282", &g_pedValue_4_2_9282},
    {"4.2.9283", &g_pedValue_4_2_9283}, {"4.2.9284", &g_pedValue_4_2_9284}, {"4.2.9285", &g_pedValue_4_2_9285},
    {"4.2.9286", &g_pedValue_4_2_9286}, {"4.2.9287", &g_pedValue_4_2_9287}, {"4.2.9288", &g_pedValue_4_2_9288},
    {"4.2.9289", &g_pedValue_4_2_9289}, {"4.2.9290", &g_pedValue_4_2_9290}, {"4.2.9291", &g_pedValue_4_2_9291},
    {"4.2.9292", &g_pedValue_4_2_9292}, {"4.2.9293", &g_pedValue_4_2_9293}, {"4.2.9294", &g_pedValue_4_2_9294},
    {"4.2.9295", &g_pedValue_4_2_9295}, {"4.2.9296", &g_pedValue_4_2_9296},
};

// Each row holds the addresses of a name, a value and the property for that pair, all globals
// above, so a row identifies objects rather than code strings. No value appears in two rows, so a
// value maps to at most one name here. The first 135 rows pair g_pedName_2_2 with 9162 to 9296.
// The remaining 32 follow no numeric order; for example, 52 precedes 47 for 2.2.2.9.3.
const CqWellKnownPEDProperty g_rgWellKnownPEDProperties[kWellKnownPEDPropertyCount] = {
    {&g_pedName_2_2, &g_pedValue_4_2_9162, &g_pedProperty_2_2_4_2_9162},
    {&g_pedName_2_2, &g_pedValue_4_2_9163, &g_pedProperty_2_2_4_2_9163},
    {&g_pedName_2_2, &g_pedValue_4_2_9164, &g_pedProperty_2_2_4_2_9164},
    {&g_pedName_2_2, &g_pedValue_4_2_9165, &g_pedProperty_2_2_4_2_9165},
    {&g_pedName_2_2, &g_pedValue_4_2_9166, &g_pedProperty_2_2_4_2_9166},
    {&g_pedName_2_2, &g_pedValue_4_2_9167, &g_pedProperty_2_2_4_2_9167},
    {&g_pedName_2_2, &g_pedValue_4_2_9168, &g_pedProperty_2_2_4_2_9168},
    {&g_pedName_2_2, &g_pedValue_4_2_9169, &g_pedProperty_2_2_4_2_9169},
    {&g_pedName_2_2, &g_pedValue_4_2_9170, &g_pedProperty_2_2_4_2_9170},
    {&g_pedName_2_2, &g_pedValue_4_2_9171, &g_pedProperty_2_2_4_2_9171},
    {&g_pedName_2_2, &g_pedValue_4_2_9172, &g_pedProperty_2_2_4_2_9172},
    {&g_pedName_2_2, &g_pedValue_4_2_9173, &g_pedProperty_2_2_4_2_9173},
    {&g_pedName_2_2, &g_pedValue_4_2_9174, &g_pedProperty_2_2_4_2_9174},
    {&g_pedName_2_2, &g_pedValue_4_2_9175, &g_pedProperty_2_2_4_2_9175},
    {&g_pedName_2_2, &g_pedValue_4_2_9176, &g_pedProperty_2_2_4_2_9176},
    {&g_pedName_2_2, &g_pedValue_4_2_9177, &g_pedProperty_2_2_4_2_9177},
    {&g_pedName_2_2, &g_pedValue_4_2_9178, &g_pedProperty_2_2_4_2_9178},
    {&g_pedName_2_2, &g_pedValue_4_2_9179, &g_pedProperty_2_2_4_2_9179},
    {&g_pedName_2_2, &g_pedValue_4_2_9180, &g_pedProperty_2_2_4_2_9180},
    {&g_pedName_2_2, &g_pedValue_4_2_9181, &g_pedProperty_2_2_4_2_9181},
    {&g_pedName_2_2, &g_pedValue_4_2_9182, &g_pedProperty_2_2_4_2_9182},
    {&g_pedName_2_2, &g_pedValue_4_2_9183, &g_pedProperty_2_2_4_2_9183},
    {&g_pedName_2_2, &g_pedValue_4_2_9184, &g_pedProperty_2_2_4_2_9184},
    {&g_pedName_2_2, &g_pedValue_4_2_9185, &g_pedProperty_2_2_4_2_9185},
    {&g_pedName_2_2, &g_pedValue_4_2_9186, &g_pedProperty_2_2_4_2_9186},
    {&g_pedName_2_2, &g_pedValue_4_2_9187, &g_pedProperty_2_2_4_2_9187},
    {&g_pedName_2_2, &g_pedValue_4_2_9188, &g_pedProperty_2_2_4_2_9188},
    {&g_pedName_2_2, &g_pedValue_4_2_9189, &g_pedProperty_2_2_4_2_9189},
    {&g_pedName_2_2, &g_pedValue_4_2_9190, &g_pedProperty_2_2_4_2_9190},
    {&g_pedName_2_2, &g_pedValue_4_2_9191, &g_pedProperty_2_2_4_2_9191},
    {&g_pedName_2_2, &g_pedValue_4_2_9192, &g_pedProperty_2_2_4_2_9192},
    {&g_pedName_2_2, &g_pedValue_4_2_9193, &g_pedProperty_2_2_4_2_9193},
    {&g_pedName_2_2, &g_pedValue_4_2_9194, &g_pedProperty_2_2_4_2_9194},
    {&g_pedName_2_2, &g_pedValue_4_2_9195, &g_pedProperty_2_2_4_2_9195},
    {&g_pedName_2_2, &g_pedValue_4_2_9196, &g_pedProperty_2_2_4_2_9196},
    {&g_pedName_2_2, &g_pedValue_4_2_9197, &g_pedProperty_2_2_4_2_9197},
    {&g_pedName_2_2, &g_pedValue_4_2_9198, &g_pedProperty_2_2_4_2_9198},
    {&g_pedName_2_2, &g_pedValue_4_2_9199, &g_pedProperty_2_2_4_2_9199},
    {&g_pedName_2_2, &g_pedValue_4_2_9200, &g_pedProperty_2_2_4_2_9200},
    {&g_pedName_2_2, &g_pedValue_4_2_9201, &g_pedProperty_2_2_4_2_9201},
    {&g_pedName_2_2, &g_pedValue_4_2_9202, &g_pedProperty_2_2_4_2_9202},
    {&g_pedName_2_2, &g_pedValue_4_2_9203, &g_pedProperty_2_2_4_2_9203},
    {&g_pedName_2_2, &g_pedValue_4_2_9204, &g_pedProperty_2_2_4_2_9204},
    {&g_pedName_2_2, &g_pedValue_4_2_9205, &g_pedProperty_2_2_4_2_9205},
    {&g_pedName_2_2, &g_pedValue_4_2_9206, &g_pedProperty_2_2_4_2_9206},
    {&g_pedName_2_2, &g_pedValue_4_2_9207, &g_pedProperty_2_2_4_2_9207},
    {&g_pedName_2_2, &g_pedValue_4_2_9208, &g_pedProperty_2_2_4_2_9208},
    {&g_pedName_2_2, &g_pedValue_4_2_9209, &g_pedProperty_2_2_4_2_9209},
    {&g_pedName_2_2, &g_pedValue_4_2_9210, &g_pedProperty_2_2_4_2_9210},
    {&g_pedName_2_2, &g_pedValue_4_2_9211, &g_pedProperty_2_2_4_2_9211},
    {&g_pedName_2_2, &g_pedValue_4_2_9212, &g_pedProperty_2_2_4_2_9212},
    {&g_pedName_2_2, &g_pedValue_4_2_9213, &g_pedProperty_2_2_4_2_9213},
    {&g_pedName_2_2, &g_pedValue_4_2_9214, &g_pedProperty_2_2_4_2_9214},
    {&g_pedName_2_2, &g_pedValue_4_2_9215, &g_pedProperty_2_2_4_2_9215},
    {&g_pedName_2_2, &g_pedValue_4_2_9216, &g_pedProperty_2_2_4_2_9216},
    {&g_pedName_2_2, &g_pedValue_4_2_9217, &g_pedProperty_2_2_4_2_9217},
    {&g_pedName_2_2, &g_pedValue_4_2_9218, &g_pedProperty_2_2_4_2_9218},
    {&g_pedName_2_2, &g_pedValue_4_2_9219, &g_pedProperty_2_2_4_2_9219},
    {&g_pedName_2_2, &g_pedValue_4_2_9220, &g_pedProperty_2_2_4_2_9220},
    {&g_pedName_2_2, &g_pedValue_4_2_9221, &g_pedProperty_2_2_4_2_9221},
    {&g_pedName_2_2, &g_pedValue_4_2_9222, &g_pedProperty_2_2_4_2_9222},
    {&g_pedName_2_2, &g_pedValue_4_2_9223, &g_pedProperty_2_2_4_2_9223},
    {&g_pedName_2_2, &g_pedValue_4_2_9224, &g_pedProperty_2_2_4_2_9224},
    {&g_pedName_2_2, &g_pedValue_4_2_9225, &g_pedProperty_2_2_4_2_9225},
    {&g_pedName_2_2, &g_pedValue_4_2_9226, &g_pedProperty_2_2_4_2_9226},
    {&g_pedName_2_2, &g_pedValue_4_2_9227, &g_pedProperty_2_2_4_2_9227},
    {&g_pedName_2_2, &g_pedValue_4_2_9228, &g_pedProperty_2_2_4_2_9228},
    {&g_pedName_2_2, &g_pedValue_4_2_9229, &g_pedProperty_2_2_4_2_9229},
    {&g_pedName_2_2, &g_pedValue_4_2_9230, &g_pedProperty_2_2_4_2_9230},
    {&g_pedName_2_2, &g_pedValue_4_2_9231, &g_pedProperty_2_2_4_2_9231},
    {&g_pedName_2_2, &g_pedValue_4_2_9232, &g_pedProperty_2_2_4_2_9232},
    {&g_pedName_2_2, &g_pedValue_4_2_9233, &g_pedProperty_2_2_4_2_9233},
    {&g_pedName_2_2, &g_pedValue_4_2_9234, &g_pedProperty_2_2_4_2_9234},
    {&g_pedName_2_2, &g_pedValue_4_2_9235, &g_pedProperty_2_2_4_2_9235},
    {&g_pedName_2_2, &g_pedValue_4_2_9236, &g_pedProperty_2_2_4_2_9236},
    {&g_pedName_2_2, &g_pedValue_4_2_9237, &g_pedProperty_2_2_4_2_9237},
    {&g_pedName_2_2, &g_pedValue_4_2_9238, &g_pedProperty_2_2_4_2_9238},
    {&g_pedName_2_2, &g_pedValue_4_2_9239, &g_pedProperty_2_2_4_2_9239},
    {&g_pedName_2_2, &g_pedValue_4_2_9240, &g_pedProperty_2_2_4_2_9240},
    {&g_pedName_2_2, &g_pedValue_4_2_9241, &g_pedProperty_2_2_4_2_9241},
    {&g_pedName_2_2, &g_pedValue_4_2_9242, &g_pedProperty_2_2_4_2_9242},
    {&g_pedName_2_2, &g_pedValue_4_2_9243, &g_pedProperty_2_2_4_2_9243},
    {&g_pedName_2_2, &g_pedValue_4_2_9244, &g_pedProperty_2_2_4_2_9244},
    {&g_pedName_2_2, &g_pedValue_4_2_9245, &g_pedProperty_2_2_4_2_9245},
    {&g_pedName_2_2, &g_pedValue_4_2_9246, &g_pedProperty_2_2_4_2_9246},
    {&g_pedName_2_2, &g_pedValue_4_2_9247, &g_pedProperty_2_2_4_2_9247},
    {&g_pedName_2_2, &g_pedValue_4_2_9248, &g_pedProperty_2_2_4_2_9248},
    {&g_pedName_2_2, &g_pedValue_4_2_9249, &g_pedProperty_2_2_4_2_9249},
    {&g_pedName_2_2, &g_pedValue_4_2_9250, &g_pedProperty_2_2_4_2_9250},
    {&g_pedName_2_2, &g_pedValue_4_2_9251, &g_pedProperty_2_2_4_2_9251},
    {&g_pedName_2_2, &g_pedValue_4_2_9252, &g_pedProperty_2_2_4_2_9252},
    {&g_pedName_2_2, &g_pedValue_4_2_9253, &g_pedProperty_2_2_4_2_9253},
    {&g_pedName_2_2, &g_pedValue_4_2_9254, &g_pedProperty_2_2_4_2_9254},
    {&g_pedName_2_2, &g_pedValue_4_2_9255, &g_pedProperty_2_2_4_2_9255},
    {&g_pedName_2_2, &g_pedValue_4_2_9256, &g_pedProperty_2_2_4_2_9256},
    {&g_pedName_2_2, &g_pedValue_4_2_9257, &g_pedProperty_2_2_4_2_9257},
    {&g_pedName_2_2, &g_pedValue_4_2_9258, &g_pedProperty_2_2_4_2_9258},
    {&g_pedName_2_2, &g_pedValue_4_2_9259, &g_pedProperty_2_2_4_2_9259},
    {&g_pedName_2_2, &g_pedValue_4_2_9260, &g_pedProperty_2_2_4_2_9260},
    {&g_pedName_2_2, &g_pedValue_4_2_9261, &g_pedProperty_2_2_4_2_9261},
    {&g_pedName_2_2, &g_pedValue_4_2_9262, &g_pedProperty_2_2_4_2_9262},
    {&g_pedName_2_2, &g_pedValue_4_2_9263, &g_pedProperty_2_2_4_2_9263},
    {&g_pedName_2_2, &g_pedValue_4_2_9264, &g_pedProperty_2_2_4_2_9264},
    {&g_pedName_2_2, &g_pedValue_4_2_9265, &g_pedProperty_2_2_4_2_9265},
    {&g_pedName_2_2, &g_pedValue_4_2_9266, &g_pedProperty_2_2_4_2_9266},
    {&g_pedName_2_2, &g_pedValue_4_2_9267, &g_pedProperty_2_2_4_2_9267},
    {&g_pedName_2_2, &g_pedValue_4_2_9268, &g_pedProperty_2_2_4_2_9268},
    {&g_pedName_2_2, &g_pedValue_4_2_9269, &g_pedProperty_2_2_4_2_9269},
    {&g_pedName_2_2, &g_pedValue_4_2_9270, &g_pedProperty_2_2_4_2_9270},
    {&g_pedName_2_2, &g_pedValue_4_2_9271, &g_pedProperty_2_2_4_2_9271},
    {&g_pedName_2_2, &g_pedValue_4_2_9272, &g_pedProperty_2_2_4_2_9272},
    {&g_pedName_2_2, &g_pedValue_4_2_9273, &g_pedProperty_2_2_4_2_9273},
    {&g_pedName_2_2, &g_pedValue_4_2_9274, &g_pedProperty_2_2_4_2_9274},
    {&g_pedName_2_2, &g_pedValue_4_2_9275, &g_pedProperty_2_2_4_2_9275},
    {&g_pedName_2_2, &g_pedValue_4_2_9276, &g_pedProperty_2_2_4_2_9276},
    {&g_pedName_2_2, &g_pedValue_4_2_9277, &g_pedProperty_2_2_4_2_9277},
    {&g_pedName_2_2, &g_pedValue_4_2_9278, &g_pedProperty_2_2_4_2_9278},
    {&g_pedName_2_2, &g_pedValue_4_2_9279, &g_pedProperty_2_2_4_2_9279},
    {&g_pedName_2_2, &g_pedValue_4_2_9280, &g_pedProperty_2_2_4_2_9280},
    {&g_pedName_2_2, &g_pedValue_4_2_9281, &g_pedProperty_2_2_4_2_9281},
    {&g_pedName_2_2, &g_pedValue_4_2_9282, &g_pedProperty_2_2_4_2_9282},
    {&g_pedName_2_2, &g_pedValue_4_2_9283, &g_pedProperty_2_2_4_2_9283},
    {&g_pedName_2_2, &g_pedValue_4_2_9284, &g_pedProperty_2_2_4_2_9284},
    {&g_pedName_2_2, &g_pedValue_4_2_9285, &g_pedProperty_2_2_4_2_9285},
    {&g_pedName_2_2, &g_pedValue_4_2_9286, &g_pedProperty_2_2_4_2_9286},
    {&g_pedName_2_2, &g_pedValue_4_2_9287, &g_pedProperty_2_2_4_2_9287},
    {&g_pedName_2_2, &g_pedValue_4_2_9288, &g_pedProperty_2_2_4_2_9288},
    {&g_pedName_2_2, &g_pedValue_4_2_9289, &g_pedProperty_2_2_4_2_9289},
    {&g_pedName_2_2, &g_pedValue_4_2_9290, &g_pedProperty_2_2_4_2_9290},
    {&g_pedName_2_2, &g_pedValue_4_2_9291, &g_pedProperty_2_2_4_2_9291},
    {&g_pedName_2_2, &g_pedValue_4_2_9292, &g_pedProperty_2_2_4_2_9292},
    {&g_pedName_2_2, &g_pedValue_4_2_9293, &g_pedProperty_2_2_4_2_9293},
    {&g_pedName_2_2, &g_pedValue_4_2_9294, &g_pedProperty_2_2_4_2_9294},
    {&g_pedName_2_2, &g_pedValue_4_2_9295, &g_pedProperty_2_2_4_2_9295},
    {&g_pedName_2_2, &g_pedValue_4_2_9296, &g_pedProperty_2_2_4_2_9296},
    {&g_pedName_2_2_2_2, &g_pedValue_4_2_3, &g_pedProperty_2_2_2_2_4_2_3},
    {&g_pedName_2_2_2_2, &g_pedValue_4_2_8, &g_pedProperty_2_2_2_2_4_2_8},
    {&g_pedName_2_2_2_1_5_2, &g_pedValue_4_2_1149, &g_pedProperty_2_2_2_1_5_2_4_2_1149},
    {&g_pedName_2_3_2_2_1_2_1, &g_pedValue_4_2_120, &g_pedProperty_2_3_2_2_1_2_1_4_2_120},
    {&g_pedName_2_3_2_2_1_2_1, &g_pedValue_4_2_123, &g_pedProperty_2_3_2_2_1_2_1_4_2_123},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_52, &g_pedProperty_2_2_2_9_3_4_2_52},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_47, &g_pedProperty_2_2_2_9_3_4_2_47},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_1374, &g_pedProperty_2_2_2_9_3_4_2_1374},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_56, &g_pedProperty_2_2_2_9_3_4_2_56},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_6677, &g_pedProperty_2_2_2_9_3_4_2_6677},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_1382, &g_pedProperty_2_2_2_9_3_4_2_1382},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_6682, &g_pedProperty_2_2_2_9_3_4_2_6682},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_48, &g_pedProperty_2_2_2_9_3_4_2_48},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_1376, &g_pedProperty_2_2_2_9_3_4_2_1376},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_54, &g_pedProperty_2_2_2_9_3_4_2_54},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_6676, &g_pedProperty_2_2_2_9_3_4_2_6676},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_6668, &g_pedProperty_2_2_2_9_3_4_2_6668},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_1377, &g_pedProperty_2_2_2_9_3_4_2_1377},
    {&g_pedName_2_2_2_9_3, &g_pedValue_4_2_50, &g_pedProperty_2_2_2_9_3_4_2_50},
    {&g_pedName_2_3_2_2_1_1_4_1, &g_pedValue_4_2_6666, &g_pedProperty_2_3_2_2_1_1_4_1_4_2_6666},
    {&g_pedName_2_2_2_9_2, &g_pedValue_4_2_6681, &g_pedProperty_2_2_2_9_2_4_2_6681},
    {&g_pedName_2_2_2_1_3, &g_pedValue_4_2_217, &g_pedProperty_2_2_2_1_3_4_2_217},
    {&g_pedName_2_2_2_1_3, &g_pedValue_4_2_216, &g_pedProperty_2_2_2_1_3_4_2_216},
    {&g_pedName_2_2_2_1_3, &g_pedValue_4_2_215, &g_pedProperty_2_2_2_1_3_4_2_215},
    {&g_pedName_2_2_2_1_3, &g_pedValue_4_2_5545, &g_pedProperty_2_2_2_1_3_4_2_5545},
    {&g_pedName_2_2_2_1_3, &g_pedValue_4_2_6679, &g_pedProperty_2_2_2_1_3_4_2_6679},
    {&g_pedName_2_2_2_1_1, &g_pedValue_4_2_6680, &g_pedProperty_2_2_2_1_1_4_2_6680},
    {&g_pedName_2_2_2_1_1, &g_pedValue_4_2_6684, &g_pedProperty_2_2_2_1_1_4_2_6684},
    {&g_pedName_2_2_2_1_1, &g_pedValue_4_2_6672, &g_pedProperty_2_2_2_1_1_4_2_6672},
    {&g_pedName_2_2_2_1_1, &g_pedValue_4_2_6670, &g_pedProperty_2_2_2_1_1_4_2_6670},
    {&g_pedName_2_2_2_1_1, &g_pedValue_4_2_6683, &g_pedProperty_2_2_2_1_1_4_2_6683},
    {&g_pedName_2_2_2_1_1, &g_pedValue_4_2_6685, &g_pedProperty_2_2_2_1_1_4_2_6685},
};

const char* const g_rgszCategoryOids[kCategoryPropertyCount] = {
    "1.2.9",       "1.2.9.1",     "1.2.9.2",     "1.2.9.2.1",   "1.2.9.2.2",   "1.2.9.2.3",   "1.2.9.3",
    "1.2.9.4",     "1.2.9.5",     "1.2.9.6",     "1.2.9.7",     "1.2.9.8",     "1.2.8",       "1.2.8.1",
    "1.2.8.2",     "1.2.8.3",     "1.2.8.4",     "1.2.8.6",     "1.2.8.5",     "1.2.8.7",     "1.2.7",
    "1.2.7.1",     "1.2.7.1.1",   "1.2.7.1.1.1", "1.2.7.1.1.2", "1.2.7.1.1.3", "1.2.7.1.1.4", "1.2.7.1.1.5",
    "1.2.7.1.2",   "1.2.7.1.2.1", "1.2.7.1.2.2", "1.2.7.1.2.3", "1.2.7.1.2.4", "1.2.7.1.2.5", "1.2.7.1.2.6",
    "1.2.7.1.2.7", "1.2.7.1.2.8", "1.2.7.1.2.9", "1.2.3",       "1.2.1",       "1.2.1.1",     "1.2.1.2",
    "1.2.1.3",     "1.2.1.4",     "1.2.1.5",     "1.2.1.6",     "1.2.1.7",     "1.2.1.8",     "1.2.1.9",
    "1.2.1.11",    "1.2.1.12",    "1.2.1.13",    "1.2.1.14",    "1.2.1.15",    "1.2.1.16",    "1.2.1.17",
    "1.2.1.18",    "1.2.1.19",    "1.2.1.20",    "1.2.1.21",    "1.2.1.22",    "1.2.1.23",    "1.2.1.24",
    "1.2.1.25",    "1.2.1.26",    "1.2.1.27",    "1.2.1.28",    "1.2.1.29",    "1.2.1.30",    "1.2.5",
    "1.2.5.3",     "1.2.5.3.1",   "1.2.5.3.2",   "1.2.5.3.3",   "1.2.5.2",     "1.2.5.1",     "1.2.5.1.1",
    "1.2.5.1.1.1", "1.2.5.1.1.2", "1.2.5.1.1.3", "1.2.5.1.2",   "1.2.5.1.2.1", "1.2.5.1.2.2", "1.2.5.1.3",
    "1.2.5.1.3.1", "1.2.5.1.3.2", "1.2.5.1.3.3", "1.2.5.1.3.4", "1.2.4",       "1.2.10",      "1.2.11",
    "1.2.11.1",    "1.2.11.1.1",  "1.2.11.1.2",  "1.2.11.2",    "1.2.11.3",    "1.2.7.2",     "1.2.7.3",
    "1.2.7.4",     "1.2.7.5",     "1.2.7.5.1",   "1.2.7.5.2",   "1.2.7.5.3",   "1.2.7.5.4",   "1.2.7.7",
    "1.2.7.8",     "1.2.7.8.1",   "1.2.7.8.2",   "1.2.7.9",     "1.2.7.11",    "1.2.2",       "1.2.2.1",
    "1.2.2.2",     "1.2.2.3",     "1.2.2.4",     "1.2.2.5",     "1.2.2.6",     "1.2.2.7",     "1.2.2.8",
    "1.2.2.9",     "1.2.2.10",    "1.2.2.11",    "1.2.2.12",    "1.2.2.13",    "1.2.2.14",    "1.2.2.15",
    "1.2.2.16",    "1.2.2.17",    "1.2.2.18",    "1.2.2.19",    "1.2.2.20",    "1.2.2.21",    "1.2.2.22",
    "1.2.2.23",    "1.2.2.24",
};

// PED code id, answer category, status, reason; rule order is priority.
const CqEvisitRuleRow g_rgEvisitRuleRows[kEvisitRuleRowCount] = {
    {68, 1, 2, 5},      {91, 1, 2, 97},     {112, 1, 2, 53},    {1114, 1, 2, 57},   {1124, 1, 2, 69},
    {1461, 1, 2, 56},   {1634, 1, 2, 4},    {1808, 1, 2, 11},   {2187, 1, 2, 7},    {2248, 1, 2, 6},
    {2718, 1, 2, 87},   {4937, 1, 2, 40},   {5679, 1, 2, 9},    {7482, 1, 2, 72},   {8249, 1, 2, 39},
    {10432, 1, 2, 2},   {13335, 1, 2, 41},  {15960, 1, 2, 12},  {17046, 1, 2, 80},  {17634, 1, 2, 63},
    {17717, 1, 2, 79},  {27774, 1, 2, 71},  {29687, 1, 2, 13},  {30573, 1, 2, 3},   {30747, 1, 2, 10},
    {30748, 1, 2, 8},   {30749, 1, 2, 15},  {30750, 1, 2, 16},  {30751, 1, 2, 17},  {30752, 1, 2, 1},
    {30753, 1, 2, 14},  {30754, 2, 1, 18},  {30755, 2, 1, 19},  {30756, 2, 1, 20},  {31395, 1, 2, 9},
    {31390, 1, 2, 85},  {31391, 1, 2, 88},  {31392, 1, 2, 90},  {31393, 1, 2, 91},  {31394, 1, 2, 92},
    {31396, 1, 2, 86},  {31397, 1, 2, 59},  {31398, 1, 2, 58},  {31399, 1, 2, 60},  {31400, 1, 2, 55},
    {31401, 1, 2, 78},  {31404, 1, 2, 82},  {31405, 1, 2, 47},  {31406, 1, 2, 38},  {31411, 1, 2, 67},
    {31737, 1, 2, 76},  {31427, 7, 2, 45},  {31432, 1, 2, 51},  {31435, 1, 2, 64},  {31438, 1, 2, 43},
    {31439, 1, 2, 44},  {31440, 1, 2, 48},  {31449, 1, 2, 81},  {31450, 1, 2, 46},  {31451, 1, 2, 66},
    {31454, 1, 2, 49},  {31457, 1, 2, 73},  {31458, 1, 2, 70},  {31459, 1, 2, 31},  {31460, 1, 2, 50},
    {31461, 2, 2, 77},  {31468, 1, 2, 26},  {31469, 1, 2, 61},  {31471, 1, 2, 29},  {31475, 1, 2, 28},
    {31476, 1, 2, 52},  {31478, 1, 2, 65},  {31479, 1, 2, 24},  {31481, 1, 2, 23},  {31482, 1, 2, 21},
    {31483, 1, 2, 22},  {31484, 1, 2, 27},  {31486, 1, 2, 25},  {31487, 2, 2, 75},  {31488, 1, 2, 54},
    {31490, 1, 2, 74},  {31491, 1, 2, 37},  {31492, 1, 2, 68},  {31493, 1, 2, 32},  {31500, 1, 2, 33},
    {31501, 1, 2, 34},  {31502, 1, 2, 35},  {31503, 1, 2, 36},  {31506, 1, 2, 30},  {31508, 1, 2, 62},
    {31622, 1, 1, 83},  {31697, 1, 2, 84},  {31738, 1, 1, 89},  {31739, 1, 2, 93},  {31740, 1, 2, 94},
    {31754, 1, 2, 95},  {31755, 1, 2, 96},  {31850, 1, 2, 98},  {31851, 1, 2, 100}, {31852, 1, 2, 101},
    {33890, 1, 1, 89},  {33894, 1, 1, 102}, {34131, 1, 1, 103}, {34322, 1, 2, 104}, {34323, 1, 2, 105},
    {34324, 1, 2, 106}, {34325, 1, 2, 107}, {34326, 1, 2, 108}, {34327, 1, 2, 109}, {34328, 1, 2, 110},
    {34329, 1, 2, 111}, {34330, 1, 2, 112}, {34331, 1, 2, 113}, {34332, 1, 2, 114}, {34333, 1, 2, 115},
    {34334, 1, 2, 116}, {34335, 1, 2, 117}, {34336, 1, 2, 118}, {34337, 1, 2, 119}, {34338, 1, 2, 120},
    {34339, 1, 2, 121}, {34340, 1, 2, 122}, {34341, 1, 2, 123}, {34342, 1, 2, 124}, {34343, 1, 2, 125},
    {34344, 1, 2, 126}, {34345, 1, 2, 127}, {34346, 1, 2, 128}, {34347, 1, 2, 129}, {34348, 1, 2, 130},
    {34349, 1, 2, 131}, {34350, 1, 2, 132}, {34351, 1, 2, 133}, {34352, 1, 2, 134}, {34353, 1, 2, 135},
    {34354, 1, 2, 136}, {34355, 1, 2, 137}, {34356, 1, 2, 138}, {34357, 1, 2, 139}, {34358, 1, 2, 140},
    {34359, 1, 2, 141}, {34360, 1, 2, 142}, {34361, 1, 2, 143}, {34362, 1, 2, 144}, {36261, 1, 1, 145},
    {36342, 1, 2, 146}, {36343, 1, 2, 147}, {37890, 1, 2, 148}, {37891, 1, 2, 149}, {37892, 1, 2, 150},
    {39566, 1, 2, 151}, {41269, 1, 2, 152}, {41270, 1, 2, 153}, {41271, 1, 2, 154}, {41272, 1, 2, 155},
    {41430, 1, 2, 156}, {41431, 1, 2, 157}, {41432, 1, 2, 158}, {41433, 1, 2, 159}, {39249, 1, 2, 160},
    {41761, 1, 2, 161}, {42142, 1, 2, 162}, {42143, 1, 2, 163}, {42144, 1, 2, 164}, {42145, 1, 2, 165},
    {42912, 1, 2, 166}, {42913, 1, 2, 167}, {42914, 1, 2, 168}, {43078, 1, 2, 169},
};
