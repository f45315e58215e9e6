import QtQuick
import QtQuick.Window
import AdAPI 1.0

Window {
    width: 360
    height: 220
    visible: true
    color: "#202428"
    title: "AdAPI banner example"

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Text {
            text: "Trading floor"
            color: "white"
            font.pixelSize: 22
        }

        AdItem {
            id: banner
            width: parent.width
            height: 50
            animationType: AdConstants.Fade
            autoReloadAds: true
            userData.adSpaceId: 2002
            userData.publisherId: 1001
            onNewAdAvailable: status.text = "Ad received (tap it to open its offer)"
            onComunicationError: function(code) {
                status.text = "No ad (" + code + "): " + banner.errorString()
            }
            onAdClicked: status.text = "Opening the offer"
            Component.onCompleted: loadNewAd()
        }

        Text {
            id: status
            text: "Asking the ad server..."
            color: "#c0c0c0"
            font.pixelSize: 13
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
