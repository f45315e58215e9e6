// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace AdAPI {

/// What the host knows about one ad slot and its viewer. A plain property bag:
/// no checks, no signals. Each ad view owns one; every request reads it afresh,
/// so a change takes effect with the next request.
class ADAPICLIENT_EXPORT AdUserData : public QObject
{
    Q_OBJECT
    /// The ad format asked for, sent as "format" (default AdTypeAll; 7 or more sends no "format").
    Q_PROPERTY(AdType adType READ adType WRITE setAdType)
    /// The ad space this banner fills at the ad server, sent as "adspace" (always).
    Q_PROPERTY(int adSpaceId READ adSpaceId WRITE setAdSpaceId)
    /// The publisher account at the ad server, sent as "pub" (always).
    Q_PROPERTY(int publisherId READ publisherId WRITE setPublisherId)
    /// The viewer's age in years, sent as "age" when greater than 0.
    Q_PROPERTY(int age READ age WRITE setAge)
    /// The viewer's gender, sent as "gender" unless GenderNotSet.
    Q_PROPERTY(Gender gender READ gender WRITE setGender)
    /// The gender the viewer seeks, sent as "gendersought" unless GenderSoughtNotSet.
    Q_PROPERTY(GenderSought genderSought READ genderSought WRITE setGenderSought)
    /// The viewer's ethnicity, sent as "ethnicity" unless EthnicityNotSet.
    Q_PROPERTY(Ethnicity ethnicity READ ethnicity WRITE setEthnicity)
    /// The viewer's income band, sent as "income" unless IncomeNotSet.
    Q_PROPERTY(Income income READ income WRITE setIncome)
    /// The viewer's marital status, sent as "maritalstatus" unless MaritalStatusNotSet.
    Q_PROPERTY(MaritalStatus maritalStatus READ maritalStatus WRITE setMaritalStatus)
    /// The viewer's education, sent as "education" unless EducationNotSet.
    Q_PROPERTY(Education education READ education WRITE setEducation)
    /// Keywords describing the app's content, sent as "keywords" when not empty.
    Q_PROPERTY(QString keywords READ keywords WRITE setKeywords)
    /// What the viewer searched for, sent as "searchString" when not empty.
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString)
    /// The viewer's city, sent as "city" when not empty.
    Q_PROPERTY(QString city READ city WRITE setCity)
    /// The viewer's country, sent as "country" when not empty.
    Q_PROPERTY(QString country READ country WRITE setCountry)
    /// The viewer's country code, sent as "countrycode" when not empty.
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode)
    /// The viewer's state or region, sent as "state" when not empty.
    Q_PROPERTY(QString state READ state WRITE setState)
    /// The viewer's postal code, sent as "zip" when not empty.
    Q_PROPERTY(QString zip READ zip WRITE setZip)
    /// The viewer's date of birth, sent as "dateofbirth" (yyyyMMdd) when valid.
    Q_PROPERTY(QDate dateOfBirth READ dateOfBirth WRITE setDateOfBirth)
    /// A latitude the app knows; with a non-zero longitude sent as part of "gps" when the downloader holds no
    /// position fix.
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude)
    /// A longitude the app knows; see latitude().
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude)

public:
    /// The enums have an int underlying type so that a value outside the list,
    /// written through the property system, is stored unchanged and well defined.
    /// The ad formats a banner can ask for (sent as "format").
    enum AdType : int {
        AdTypeImage = 0,
        AdTypeMedRect = 1,
        AdTypePNGImage = 2,
        AdTypeGIFImage = 3,
        AdTypeJPGImage = 4,
        AdTypeText = 5,
        AdTypeAll = 6
    };
    Q_ENUM(AdType)

    /// The viewer's gender.
    enum Gender : int { GenderNotSet = 0, GenderMale = 1, GenderFemale = 2 };
    Q_ENUM(Gender)

    /// The gender the viewer is looking for.
    enum GenderSought : int {
        GenderSoughtNotSet = 0,
        GenderSoughtMale = 1,
        GenderSoughtFemale = 2,
        GenderSoughtBoth = 3
    };
    Q_ENUM(GenderSought)

    /// The viewer's marital status.
    enum MaritalStatus : int {
        MaritalStatusNotSet = 0,
        MaritalStatusSingle = 1,
        MaritalStatusDivorced = 2,
        MaritalStatusMarried = 3
    };
    Q_ENUM(MaritalStatus)

    /// The viewer's ethnicity.
    enum Ethnicity : int {
        EthnicityNotSet = 0,
        EthnicityWhite = 1,
        EthnicityMiddleEastern = 2,
        EthnicityBlack = 3,
        EthnicityLatino = 4,
        EthnicitySouthAsian = 5,
        EthnicityOriental = 6,
        EthnicityOther = 7
    };
    Q_ENUM(Ethnicity)

    /// The viewer's yearly income band, in thousands.
    enum Income : int {
        IncomeNotSet = 0,
        IncomeLt15 = 1,
        Income15to24 = 2,
        Income25to39 = 3,
        Income40to59 = 4,
        Income60to74 = 5,
        Income75to99 = 6,
        IncomeMt100 = 7
    };
    Q_ENUM(Income)

    /// The viewer's highest education.
    enum Education : int {
        EducationNotSet = 0,
        EducationLtSecondary = 1,
        EducationSecondary = 2,
        EducationUniversity = 3,
        EducationAdvanced = 4
    };
    Q_ENUM(Education)

    /// Targeting data with every value at its default: nothing but the ad
    /// format "ALL" and the account numbers 0 is sent.
    explicit AdUserData(QObject *parent = nullptr);
    /// Releases the strings; nothing else.
    ~AdUserData() override;

    ///@{

    /// The ad format asked for, sent as "format" (default AdTypeAll; 7 or more sends no "format").
    AdType adType() const { return m_adType; }
    void setAdType(AdType value) { m_adType = value; }
    ///@}
    ///@{
    /// The ad space this banner fills at the ad server, sent as "adspace" (always).
    int adSpaceId() const { return m_adSpaceId; }
    void setAdSpaceId(int value) { m_adSpaceId = value; }
    ///@}
    ///@{
    /// The publisher account at the ad server, sent as "pub" (always).
    int publisherId() const { return m_publisherId; }
    void setPublisherId(int value) { m_publisherId = value; }
    ///@}
    ///@{
    /// The viewer's age in years, sent as "age" when greater than 0.
    int age() const { return m_age; }
    void setAge(int value) { m_age = value; }
    ///@}
    ///@{
    /// The viewer's gender, sent as "gender" unless GenderNotSet.
    Gender gender() const { return m_gender; }
    void setGender(Gender value) { m_gender = value; }
    ///@}
    ///@{
    /// The gender the viewer seeks, sent as "gendersought" unless GenderSoughtNotSet.
    GenderSought genderSought() const { return m_genderSought; }
    void setGenderSought(GenderSought value) { m_genderSought = value; }
    ///@}
    ///@{
    /// The viewer's ethnicity, sent as "ethnicity" unless EthnicityNotSet.
    Ethnicity ethnicity() const { return m_ethnicity; }
    void setEthnicity(Ethnicity value) { m_ethnicity = value; }
    ///@}
    ///@{
    /// The viewer's income band, sent as "income" unless IncomeNotSet.
    Income income() const { return m_income; }
    void setIncome(Income value) { m_income = value; }
    ///@}
    ///@{
    /// The viewer's marital status, sent as "maritalstatus" unless MaritalStatusNotSet.
    MaritalStatus maritalStatus() const { return m_maritalStatus; }
    void setMaritalStatus(MaritalStatus value) { m_maritalStatus = value; }
    ///@}
    ///@{
    /// The viewer's education, sent as "education" unless EducationNotSet.
    Education education() const { return m_education; }
    void setEducation(Education value) { m_education = value; }
    ///@}
    ///@{
    /// Keywords describing the app's content, sent as "keywords" when not empty.
    QString keywords() const { return m_keywords; }
    void setKeywords(const QString &value) { m_keywords = value; }
    ///@}
    ///@{
    /// What the viewer searched for, sent as "searchString" when not empty.
    QString searchString() const { return m_searchString; }
    void setSearchString(const QString &value) { m_searchString = value; }
    ///@}
    ///@{
    /// The viewer's city, sent as "city" when not empty.
    QString city() const { return m_city; }
    void setCity(const QString &value) { m_city = value; }
    ///@}
    ///@{
    /// The viewer's country, sent as "country" when not empty.
    QString country() const { return m_country; }
    void setCountry(const QString &value) { m_country = value; }
    ///@}
    ///@{
    /// The viewer's country code, sent as "countrycode" when not empty.
    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &value) { m_countryCode = value; }
    ///@}
    ///@{
    /// The viewer's state or region, sent as "state" when not empty.
    QString state() const { return m_state; }
    void setState(const QString &value) { m_state = value; }
    ///@}
    ///@{
    /// The viewer's postal code, sent as "zip" when not empty.
    QString zip() const { return m_zip; }
    void setZip(const QString &value) { m_zip = value; }
    ///@}
    ///@{
    /// The viewer's date of birth, sent as "dateofbirth" (yyyyMMdd) when valid.
    QDate dateOfBirth() const { return m_dateOfBirth; }
    void setDateOfBirth(const QDate &value) { m_dateOfBirth = value; }
    ///@}
    ///@{
    /// A latitude the app knows; with a non-zero longitude sent as part of "gps" when the downloader holds no
    /// position fix.
    double latitude() const { return m_latitude; }
    void setLatitude(double value) { m_latitude = value; }
    ///@}
    ///@{
    /// A longitude the app knows; see latitude().
    double longitude() const { return m_longitude; }
    void setLongitude(double value) { m_longitude = value; }
    ///@}

    ///@{
    /// Query tokens of the enum values. A value outside its enum gives an empty
    /// (never null) text, so the key still goes out as "key=". adTypeToken gives
    /// a null string for values outside 0..6: then no "format" key is sent.
    static QString adTypeToken(int value);
    static QString genderToken(int value);
    static QString genderSoughtToken(int value);
    static QString maritalStatusToken(int value);
    static QString ethnicityToken(int value);
    static QString incomeToken(int value);
    static QString educationToken(int value);
    ///@}

private:
    AdType m_adType = AdTypeAll;
    int m_adSpaceId = 0;
    int m_publisherId = 0;
    int m_age = 0;
    Gender m_gender = GenderNotSet;
    GenderSought m_genderSought = GenderSoughtNotSet;
    Ethnicity m_ethnicity = EthnicityNotSet;
    Income m_income = IncomeNotSet;
    MaritalStatus m_maritalStatus = MaritalStatusNotSet;
    Education m_education = EducationNotSet;
    QString m_keywords;
    QString m_searchString;
    QString m_city;
    QString m_country;
    QString m_countryCode;
    QString m_state;
    QString m_zip;
    QDate m_dateOfBirth;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
};

} // namespace AdAPI
