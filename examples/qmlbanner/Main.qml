// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

import QtQuick
import QtQuick.Window
import AdAPI 1.0

Window {
    id: window
    // Set from the command line; empty keeps the library's default server.
    property string serverUrl
    property bool quitWhenShown: false

    width: 360
    height: 220
    visible: true
    color: "#202428"
    title: "AdAPI QML example"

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
            onNewAdAvailable: {
                status.text = "Ad received (tap it to open its offer)"
                if (window.quitWhenShown)
                    shown.start()
            }
            onComunicationError: function(code) {
                status.text = "No ad (" + code + "): " + banner.errorString()
            }
            onAdClicked: status.text = "Opening the offer"
            Component.onCompleted: {
                if (window.serverUrl !== "")
                    AdSettings.serverUrl = window.serverUrl
                loadNewAd()
            }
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

    // Lets the transition run before reporting.
    Timer {
        id: shown
        interval: 1500
        onTriggered: {
            console.log("qmlbanner: banner shown, " + banner.width + "x" + banner.height)
            Qt.exit(banner.height > 0 ? 0 : 1)
        }
    }
    Timer {
        running: window.quitWhenShown
        interval: 30000
        onTriggered: {
            console.log("qmlbanner: no banner within 30 s")
            Qt.exit(1)
        }
    }
}
