#pragma once
// The strengths-assessment page of the Cerner clinic HTML reports: fixed
// HTML whose variable places are HTML comments (placeholders) that the
// health-strengths chart writer fills from the screening, and the resource
// blocks it adds for weak answers. None of these reads data.
#include <string>

// The whole page: introduction, the summary chart (zones by area, with the
// "<!--Q%dS1..3-->" answer and "<!--C1S%d-->", "<!--C2S%d-->", "<!--C3S%d-->"
// total placeholders), interpretation, next steps and the question tables
// ("<!--CernerHSAScoreQ%dT/A/F-->"), with the vitals and link placeholders.
std::string GetStrengthsAssessmentPage();

std::string GetCoreHealthResourcesHeading();
std::string GetConnectionsResourcesHeading();
std::string GetCommitmentResourcesHeading();

std::string GetWeightManagementResources();
std::string GetCardiovascularResources();
std::string GetCancerResources();
std::string GetDepressionResources();
std::string GetDiabetesResources();
std::string GetAllergyAsthmaResources();
std::string GetStressResources();
std::string GetTobaccoCessationResources();
std::string GetAlcoholResources();
