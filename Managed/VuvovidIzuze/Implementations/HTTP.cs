using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// Requests the Steam client performs for the game: made for a method number and an absolute
// address, given headers, parameters, a body, a context value and a timeout, sent (streamed or
// not), and read through their handle until released. Buffers named in the arguments are the
// caller's native addresses and pass through unchecked.
public class HTTP : SteamService
{
    private Queue<Result<HTTPRequestCompleted>> httpRequestCompletedQueue = new Queue<Result<HTTPRequestCompleted>>();
    private Queue<HTTPRequestHeadersReceived> httpRequestHeadersReceivedQueue = new Queue<HTTPRequestHeadersReceived>();
    private Queue<HTTPRequestDataReceived> httpRequestDataReceivedQueue = new Queue<HTTPRequestDataReceived>();

    public event ResultHandler<HTTPRequestCompleted> HTTPRequestCompleted;
    public event CallbackHandler<HTTPRequestHeadersReceived> HTTPRequestHeadersReceived;
    public event CallbackHandler<HTTPRequestDataReceived> HTTPRequestDataReceived;

    public HTTP()
    {
        AddResult(ResultID.HTTPRequestCompleted, httpRequestCompletedQueue, CallbackStructures.HTTPRequestCompleted.Create);
        CallbackRegistry.Add(CallbackID.HTTPRequestHeadersReceived,
                             (data, size) => httpRequestHeadersReceivedQueue.Enqueue(CallbackStructures.HTTPRequestHeadersReceived.Create(data, size)));
        CallbackRegistry.Add(CallbackID.HTTPRequestDataReceived,
                             (data, size) => httpRequestDataReceivedQueue.Enqueue(CallbackStructures.HTTPRequestDataReceived.Create(data, size)));
    }

    public override void RaiseQueuedEvents()
    {
        RaiseResultEvents(httpRequestCompletedQueue, HTTPRequestCompleted);
        RaiseCallbackEvents(httpRequestHeadersReceivedQueue, HTTPRequestHeadersReceived);
        RaiseCallbackEvents(httpRequestDataReceivedQueue, HTTPRequestDataReceived);
    }

    public override void ReleaseCallbackState()
    {
        httpRequestCompletedQueue = null;
        httpRequestHeadersReceivedQueue = null;
        httpRequestDataReceivedQueue = null;
        HTTPRequestCompleted = null;
        HTTPRequestHeadersReceived = null;
        HTTPRequestDataReceived = null;
    }

    public override void CheckInterfaceState() {}

    public HTTPRequestHandle CreateHTTPRequest(int method, string absoluteURL)
    {
        CheckIfUsable();
        using (var url = new NativeText(absoluteURL))
            return new HTTPRequestHandle(NativeMethods.HTTP_CreateHTTPRequest(method, url.GetUtf8Pointer()));
    }

    public bool SetHTTPRequestContextValue(HTTPRequestHandle request, ulong contextValue)
    {
        CheckIfUsable();
        return NativeMethods.HTTP_SetHTTPRequestContextValue(request.Value, contextValue);
    }

    public bool SetHTTPRequestNetworkActivityTimeout(HTTPRequestHandle request, uint timeoutSeconds)
    {
        CheckIfUsable();
        return NativeMethods.HTTP_SetHTTPRequestNetworkActivityTimeout(request.Value, timeoutSeconds);
    }

    public bool SetHTTPRequestHeaderValue(HTTPRequestHandle request, string headerName, string headerValue)
    {
        CheckIfUsable();
        using (var name = new NativeText(headerName))
        using (var value = new NativeText(headerValue))
            return NativeMethods.HTTP_SetHTTPRequestHeaderValue(request.Value, name.GetUtf8Pointer(), value.GetUtf8Pointer());
    }

    public bool SetHTTPRequestGetOrPostParameter(HTTPRequestHandle request, string paramName, string paramValue)
    {
        CheckIfUsable();
        using (var name = new NativeText(paramName))
        using (var value = new NativeText(paramValue))
            return NativeMethods.HTTP_SetHTTPRequestGetOrPostParameter(request.Value, name.GetUtf8Pointer(), value.GetUtf8Pointer());
    }

    // The answer arrives as HTTPRequestCompleted.
    public bool SendHTTPRequest(HTTPRequestHandle request, out SteamAPICall call)
    {
        CheckIfUsable();
        ulong handle = 0;
        bool result = NativeMethods.HTTP_SendHTTPRequest(request.Value, ref handle);
        call = new SteamAPICall(handle);
        return result;
    }

    public HTTPSendHTTPRequest SendHTTPRequest(HTTPRequestHandle request)
    {
        var result = new HTTPSendHTTPRequest();
        result.Success = SendHTTPRequest(request, out result.Call);
        return result;
    }

    // The headers, then each piece of data, arrive as their reports.
    public bool SendHTTPRequestAndStreamResponse(HTTPRequestHandle request, out SteamAPICall call)
    {
        CheckIfUsable();
        ulong handle = 0;
        bool result = NativeMethods.HTTP_SendHTTPRequestAndStreamResponse(request.Value, ref handle);
        call = new SteamAPICall(handle);
        return result;
    }

    public HTTPSendHTTPRequestAndStreamResponse SendHTTPRequestAndStreamResponse(HTTPRequestHandle request)
    {
        var result = new HTTPSendHTTPRequestAndStreamResponse();
        result.Success = SendHTTPRequestAndStreamResponse(request, out result.Call);
        return result;
    }

    public bool DeferHTTPRequest(HTTPRequestHandle request)
    {
        CheckIfUsable();
        return NativeMethods.HTTP_DeferHTTPRequest(request.Value);
    }

    public bool PrioritizeHTTPRequest(HTTPRequestHandle request)
    {
        CheckIfUsable();
        return NativeMethods.HTTP_PrioritizeHTTPRequest(request.Value);
    }

    public bool GetHTTPResponseHeaderSize(HTTPRequestHandle request, string headerName, out uint size)
    {
        CheckIfUsable();
        size = 0;
        using (var name = new NativeText(headerName))
            return NativeMethods.HTTP_GetHTTPResponseHeaderSize(request.Value, name.GetUtf8Pointer(), ref size);
    }

    public HTTPGetHTTPResponseHeaderSize GetHTTPResponseHeaderSize(HTTPRequestHandle request, string headerName)
    {
        var result = new HTTPGetHTTPResponseHeaderSize();
        result.Success = GetHTTPResponseHeaderSize(request, headerName, out result.Size);
        return result;
    }

    public bool GetHTTPResponseHeaderValue(HTTPRequestHandle request, string headerName, IntPtr buffer, uint bufferSize)
    {
        CheckIfUsable();
        using (var name = new NativeText(headerName))
            return NativeMethods.HTTP_GetHTTPResponseHeaderValue(request.Value, name.GetUtf8Pointer(), buffer, bufferSize);
    }

    public bool GetHTTPResponseBodySize(HTTPRequestHandle request, out uint size)
    {
        CheckIfUsable();
        size = 0;
        return NativeMethods.HTTP_GetHTTPResponseBodySize(request.Value, ref size);
    }

    public HTTPGetHTTPResponseBodySize GetHTTPResponseBodySize(HTTPRequestHandle request)
    {
        var result = new HTTPGetHTTPResponseBodySize();
        result.Success = GetHTTPResponseBodySize(request, out result.Size);
        return result;
    }

    public bool GetHTTPResponseBodyData(HTTPRequestHandle request, IntPtr buffer, uint bufferSize)
    {
        CheckIfUsable();
        return NativeMethods.HTTP_GetHTTPResponseBodyData(request.Value, buffer, bufferSize);
    }

    public bool GetHTTPStreamingResponseBodyData(HTTPRequestHandle request, uint offset, IntPtr buffer, uint bufferSize)
    {
        CheckIfUsable();
        return NativeMethods.HTTP_GetHTTPStreamingResponseBodyData(request.Value, offset, buffer, bufferSize);
    }

    public bool ReleaseHTTPRequest(HTTPRequestHandle request)
    {
        CheckIfUsable();
        return NativeMethods.HTTP_ReleaseHTTPRequest(request.Value);
    }

    public bool GetHTTPDownloadProgressPct(HTTPRequestHandle request, out float percent)
    {
        CheckIfUsable();
        percent = 0;
        return NativeMethods.HTTP_GetHTTPDownloadProgressPct(request.Value, ref percent);
    }

    public HTTPGetHTTPDownloadProgressPct GetHTTPDownloadProgressPct(HTTPRequestHandle request)
    {
        var result = new HTTPGetHTTPDownloadProgressPct();
        result.Success = GetHTTPDownloadProgressPct(request, out result.Percent);
        return result;
    }

    public bool SetHTTPRequestRawPostBody(HTTPRequestHandle request, string contentType, IntPtr body, uint bodyLength)
    {
        CheckIfUsable();
        using (var type = new NativeText(contentType))
            return NativeMethods.HTTP_SetHTTPRequestRawPostBody(request.Value, type.GetUtf8Pointer(), body, bodyLength);
    }
}
}
